#pragma once
// The statements of the terminology windows. A term is always a bound value,
// compared as UPPER(column) = UPPER(?): glossaries are full of apostrophes.
#include <QLatin1String>

namespace glossary {

// The whole glossary, in table order.
inline constexpr QLatin1String kTerms{"select ID, terms, def, chapter from Terms"};
// The glossary rows of one term; bind the term.
inline constexpr QLatin1String kTermByName{"SELECT * FROM Terms WHERE UPPER(terms) = UPPER(?)"};
// One glossary row by its rowid; bind the rowid.
inline constexpr QLatin1String kTermByRow{"SELECT * FROM Terms WHERE rowid = ?"};
inline constexpr QLatin1String kTermCount{"select count(*) as N from Terms"};

// The vocabulary test, in the order its words were added.
inline constexpr QLatin1String kVocab{"select ID, Terms, Def, Extra from Vocab"};
// The test's rows of one word; bind the word.
inline constexpr QLatin1String kVocabByName{"SELECT * FROM Vocab WHERE UPPER(Terms) = UPPER(?)"};

} // namespace glossary
