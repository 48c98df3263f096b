#pragma once
// The three layout switches of the XML writers, apart so the settings can store them without
// the export options that use them.

namespace vr {

// The XML layout switches as the option dialog edits them.
struct CXmlLayoutSwitches
{
    bool indent = true;
    bool oneTagPerLine = true;
    bool writeEmptyTags = true;
};

} // namespace vr
