#pragma once
// The two money values of a collectible: what it cost and what a catalogue says it is worth.
// Exactly 0.0 means "not set"; there are no separate flags.
#include <wx/string.h>

namespace vr {

class CArchive;

// The price text: `emptyText` for 0.0 or a value that rounds to zero at `decimals` (2, or 4),
// else the number with the "Settings"/"PriceSign" sign: "$ 12.50" for the default "$", the
// number, a blank and the sign for any other ("7.25 EUR").
wxString FormatPrice(float value, const wxString& emptyText, int decimals = 2);

// The "Settings"/"EmptyPrice" text ("Free" by default).
wxString GetEmptyPriceText();

class CItemPrices
{
public:
    float GetPrice() const { return m_price; }
    float GetCatalogPrice() const { return m_catalogPrice; }
    void SetPrice(float value) { m_price = value; }
    void SetCatalogPrice(float value) { m_catalogPrice = value; }
    bool HasPrice() const { return m_price != 0.0f; }
    bool HasCatalogPrice() const { return m_catalogPrice != 0.0f; }
    void Clear() { m_price = m_catalogPrice = 0.0f; }

    // The price with the EmptyPrice text for an unset one.
    wxString GetPriceText() const;
    // The catalogue value, empty when unset.
    wxString GetCatalogPriceText() const;

    // Either side's text equals `text`; an unset side matches the word "Free" in any case,
    // whatever the EmptyPrice setting says.
    bool ContainsText(const wxString& text) const;

    // 1, 0 or -1; an unset value sorts before every set one.
    int ComparePrice(const CItemPrices& other) const;
    int CompareCatalogPrice(const CItemPrices& other) const;
    // A number in the order of those comparisons (no price before every price); false for a
    // price the number cannot stand for.
    bool GetPriceSortNumber(double& out) const;
    bool GetCatalogPriceSortNumber(double& out) const;

    // Version 2: price and catalogue value as floats. Reads version 1 as well (two floats and
    // two set flags). False for another version, the value unchanged; a truncated record throws
    // CArchiveException.
    bool Serialize(CArchive& ar);

private:
    float m_price = 0.0f;
    float m_catalogPrice = 0.0f;
};

} // namespace vr
