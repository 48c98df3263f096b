#include "model/ItemPrices.h"

#include <cmath>

#include "base/Archive.h"
#include "base/NumberFormat.h"
#include "model/ModelSettings.h"

namespace vr {

namespace {

constexpr uint8_t kPricesVersion = 2;

int CompareSet(float a, float b)
{
    const bool hasA = a != 0.0f;
    const bool hasB = b != 0.0f;
    if (hasA && hasB)
        return a > b ? 1 : (a < b ? -1 : 0);
    if (hasA)
        return 1;
    return hasB ? -1 : 0;
}

bool SetSortNumber(float value, double& out)
{
    if (value == 0.0f) {
        out = -HUGE_VAL;
        return true;
    }
    out = value;
    return !std::isnan(value) && out != -HUGE_VAL;
}

// Whether `text` is FormatPrice(value, emptyText(), 2) for a value other than 0, told without
// the settings or a copy where it can: Find asks this for every item.
template <class EmptyText>
bool IsPriceText(const wxString& text, float value, EmptyText&& emptyText)
{
    // a cent or more is never shown as the empty text, and its text holds a blank: a word
    // without one is told at once, before the number is written
    const bool blank = text.find(' ') != wxString::npos;
    if (!blank && std::fabs(value) >= 0.01f)
        return false;
    CNumberText number;
    FormatDecimalsTo(number, static_cast<double>(value), 2);
    if (number.text == "0" || number.text == "-0")
        return text == emptyText();
    // a price names its sign after a blank, or "$ " before the number
    if (!blank)
        return false;
    return text == FormatPrice(value, emptyText(), 2);
}

bool SideContains(float value, bool withEmptyText, const wxString& text)
{
    if (value != 0.0f)
        return IsPriceText(text, value, [withEmptyText] { return withEmptyText ? GetEmptyPriceText() : wxString(); });
    return text.IsSameAs(wxS("Free"), false);
}

} // namespace

wxString GetEmptyPriceText()
{
    return EmptyPriceText();
}

wxString FormatPrice(float value, const wxString& emptyText, int decimals)
{
    if (value == 0.0f)
        return emptyText;
    const wxString number = FormatFloat(value, decimals);
    // "-0" too: a small negative value rounds to zero as well
    if (number == wxS("0") || number == wxS("-0"))
        return emptyText;
    const wxString sign = PriceSign();
    if (sign == wxS("$"))
        return wxS("$ ") + number;
    return number + wxS(" ") + sign;
}

wxString CItemPrices::GetPriceText() const
{
    return FormatPrice(m_price, GetEmptyPriceText(), 2);
}

wxString CItemPrices::GetCatalogPriceText() const
{
    return FormatPrice(m_catalogPrice, wxString(), 2);
}

bool CItemPrices::ContainsText(const wxString& text) const
{
    return SideContains(m_price, true, text) || SideContains(m_catalogPrice, false, text);
}

int CItemPrices::ComparePrice(const CItemPrices& other) const
{
    return CompareSet(m_price, other.m_price);
}

int CItemPrices::CompareCatalogPrice(const CItemPrices& other) const
{
    return CompareSet(m_catalogPrice, other.m_catalogPrice);
}

bool CItemPrices::GetPriceSortNumber(double& out) const { return SetSortNumber(m_price, out); }

bool CItemPrices::GetCatalogPriceSortNumber(double& out) const { return SetSortNumber(m_catalogPrice, out); }

bool CItemPrices::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kPricesVersion);
        ar.WriteFloat(m_price);
        ar.WriteFloat(m_catalogPrice);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    if (version != 1 && version != 2)
        return false;
    float price = ar.ReadFloat();
    float catalogPrice = ar.ReadFloat();
    if (version == 1) {
        if (ar.ReadDWord() == 0)
            price = 0.0f;
        if (ar.ReadDWord() == 0)
            catalogPrice = 0.0f;
    }
    m_price = price;
    m_catalogPrice = catalogPrice;
    return true;
}

} // namespace vr
