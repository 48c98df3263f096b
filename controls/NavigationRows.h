#pragma once
// The rows an editor steps through: the shown rows of the list it was opened from (the
// filtered rows while a filter is on). The main list fills it; the editor only reads it.
namespace vr {

class CCatalogItem;

class INavigationRows
{
public:
    virtual ~INavigationRows() = default;
    virtual long GetItemCount() const = 0;
    // -1 when the object is not among the rows.
    virtual int IndexOf(const CCatalogItem* item) const = 0;
    // Null past the end or where a row holds no object.
    virtual CCatalogItem* GetItemAt(long row) const = 0;
};

} // namespace vr
