#pragma once
// What the main view asks of a view that filters its list, once the list has built its rows
// again (which drops the filter's subset).
namespace vr {

class IListFilterKeeper
{
public:
    virtual ~IListFilterKeeper() = default;
    // A filter applied to the current node kind is applied again to the new rows.
    virtual void KeepFilterApplied() = 0;
};

} // namespace vr
