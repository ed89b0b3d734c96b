#pragma once
// The rowids of a record set, in order. A set over the whole bank keeps one for
// every question for as long as the window is open, so they are stored in blocks
// of a fixed size, filled in place, instead of one array that doubles as it grows
// and leaves the arrays it outgrew as free heap the program keeps. Only the first
// block grows, up to one block, and only the last is cut to its ids. Ids are kept
// in 32 bits where they fit, which halves what the sets of an open bank hold.

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace db {

class RowIds {
public:
    // Ids per block: 16 KiB of 32-bit ids, small enough to come from the heap's
    // free space rather than a mapping of its own.
    static constexpr size_t kBlock = 4096;

    void push_back(qint64 id)
    {
        if (blocks_.empty() || blocks_.back().size() == kBlock) {
            blocks_.emplace_back();
            // The first block grows with the set, so that a set of a few rows costs
            // a few ids; every later one is a full block from the start.
            if (blocks_.size() > 1)
                blocks_.back().narrow.reserve(kBlock);
        }
        Block& block = blocks_.back();
        if (block.wide.empty() && id >= 0 && id <= qint64(UINT32_MAX)) {
            block.narrow.push_back(quint32(id));
        } else {
            if (block.wide.empty()) {
                // The first id beyond 32 bits: this block keeps 64-bit ids from here.
                block.wide.reserve(blocks_.size() > 1 ? kBlock : block.narrow.size() + 1);
                block.wide.assign(block.narrow.begin(), block.narrow.end());
                std::vector<quint32>().swap(block.narrow);
            }
            block.wide.push_back(id);
        }
        ++size_;
    }

    // Gives back what the last block holds beyond its ids: the set keeps its ids
    // for its whole life.
    void finish()
    {
        if (!blocks_.empty()) {
            blocks_.back().narrow.shrink_to_fit();
            blocks_.back().wide.shrink_to_fit();
        }
        blocks_.shrink_to_fit();
    }

    size_t size() const { return size_; }
    qint64 operator[](size_t index) const
    {
        const Block& block = blocks_[index / kBlock];
        const size_t at = index % kBlock;
        return block.wide.empty() ? qint64(block.narrow[at]) : block.wide[at];
    }

    // Bytes held for the ids and the table of their blocks.
    size_t memory() const
    {
        size_t bytes = blocks_.capacity() * sizeof(Block);
        for (const Block& block : blocks_)
            bytes += block.narrow.capacity() * sizeof(quint32) + block.wide.capacity() * sizeof(qint64);
        return bytes;
    }

private:
    // Rowids of a bank fit in 32 bits; a block holding one that does not keeps
    // all of its ids in 64 bits.
    struct Block {
        std::vector<quint32> narrow;
        std::vector<qint64> wide;
        size_t size() const { return wide.empty() ? narrow.size() : wide.size(); }
    };
    std::vector<Block> blocks_;
    size_t size_ = 0;
};

} // namespace db
