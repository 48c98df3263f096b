#pragma once
// Tools/Update Countries List and Tools/Update Currencies List over a collection's lists: add
// every country or currency of the built-in tables that the list lacks, and attach the
// institution links that suit the collection kind to the country entries. The document runs the
// same updates silently after New and Open, as its settings say, and sends the hint reported.
#include "base/UserMessage.h"
#include "model/UpdateHint.h"

#include <cstdint>
#include <optional>

namespace vr {

class CCountryList;
class CCurrencyList;

struct ListUpdateReport
{
    bool cancelled = false;   // the user said No to the question
    int entriesAdded = 0;     // new countries or currencies
    int originsCompleted = 0; // currencies that received the table's origin of their name
    int linksAdded = 0;       // institution links attached to country entries
    std::optional<UpdateHint> hint; // the update hint for the caller to send, if any
};

// Unless silent, the question (msg::kAddCountriesQuestion or msg::kAddCurrenciesQuestion) goes to
// `ask` first. Silent: no question, no progress and no hint, also while the application still
// processes its start-up command. `collectionKind` is the open collection's kind (0 coin ... 8
// custom). Any entry, origin or link added asks for the hint, which marks the document modified.
ListUpdateReport UpdateCountriesList(CCountryList& countries, uint8_t collectionKind, bool silent,
                                     const AskUser& ask = {});
ListUpdateReport UpdateCurrenciesList(CCurrencyList& currencies, bool silent, const AskUser& ask = {});

// The institution links of one table on the country entries of the same name; each checks the
// collection kind itself. The number of links appended.
int AddDefaultMintLinks(CCountryList& countries, uint8_t collectionKind);
int AddDefaultPrinterLinks(CCountryList& countries, uint8_t collectionKind);
int AddDefaultPostLinks(CCountryList& countries, uint8_t collectionKind);

} // namespace vr
