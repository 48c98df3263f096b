#pragma once
// What the tamtool commands that read collection documents share: the collectible factory (the
// test kind where the program has installed none) and the document as the open one.
#include "app/doc/TamDocCore.h"
#include "model/CollectibleFactory.h"
#include "model/DocumentAccess.h"

namespace tamtool {

// Installs the test kind as the factory of every collection kind when none is installed, and
// makes the document the active one, for the life of the object.
class DocScope
{
public:
    explicit DocScope(vr::CTamDocCore& doc);
    ~DocScope();
    DocScope(const DocScope&) = delete;
    DocScope& operator=(const DocScope&) = delete;

private:
    vr::CollectibleFactory m_before;
};

// Fills the collection with the export fixture of that name ("awkward", "empty"); false for
// another name.
bool FillFromFixture(const wxString& name, vr::CCollectionData& collection);

} // namespace tamtool
