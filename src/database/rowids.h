#pragma once
// The rowids of a record set, in order. A set over the whole bank keeps one for
// every question for as long as the window is open, so they are stored in blocks
// of a fixed size instead of one array that doubles as it grows. The doubling
// array copies every id at each step, allocates twice what the ids need at its
// last, and frees the arrays it outgrew where the allocator keeps them: a
// window on 100,000 questions kept some 900 KiB of such free heap, resident, for
// as long as the program ran. Blocks are filled in place: only the first grows,
// up to one block, and only the last is cut to its ids.

#include <QtGlobal>

#include <cstddef>
#include <vector>

namespace db {

class RowIds {
public:
    // Ids per block: 32 KiB, small enough to come from the heap's free space
    // rather than a mapping of its own.
    static constexpr size_t kBlock = 4096;

    void push_back(qint64 id)
    {
        if (blocks_.empty() || blocks_.back().size() == kBlock) {
            blocks_.emplace_back();
            // The first block grows with the set, so that a set of a few rows costs
            // a few ids; every later one is a full block from the start.
            if (blocks_.size() > 1)
                blocks_.back().reserve(kBlock);
        }
        blocks_.back().push_back(id);
        ++size_;
    }

    // Gives back what the last block holds beyond its ids: the set keeps its ids
    // for its whole life.
    void finish()
    {
        if (!blocks_.empty())
            blocks_.back().shrink_to_fit();
        blocks_.shrink_to_fit();
    }

    size_t size() const { return size_; }
    qint64 operator[](size_t index) const { return blocks_[index / kBlock][index % kBlock]; }

    // Bytes held for the ids and the table of their blocks.
    size_t memory() const
    {
        size_t bytes = blocks_.capacity() * sizeof(std::vector<qint64>);
        for (const std::vector<qint64>& block : blocks_)
            bytes += block.capacity() * sizeof(qint64);
        return bytes;
    }

private:
    std::vector<std::vector<qint64>> blocks_;
    size_t size_ = 0;
};

} // namespace db
