#pragma once
// What a field action asks of the item it runs for: to fill the item's own placeholders, so
// that an action's address may use any tag of the item. The catalogue objects' tag source
// implements it.
namespace vr {

class CHtmlTemplate;

class ITagFiller
{
public:
    virtual ~ITagFiller() = default;
    // Fills the item's tags in the template (all of them when `full`); false when no placeholder
    // is left.
    virtual bool ReplaceTags(CHtmlTemplate& tmpl, bool full) = 0;
};

} // namespace vr
