#pragma once
// The attachments of a catalogue object: a link to an external file (its path), or the whole
// content of a file kept in the document with the name it was read from.
//
// The attachment reuses the three texts of the web link: the title; the URL field, which holds
// the linked file's path or the inserted file's name; and the category.
#include "base/FileIO.h"
#include "base/RareVector.h"
#include "model/WebLink.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vr {

class CArchive;
class CHtmlTemplate;

class CAttachment : public CWebLink
{
public:
    CAttachment() = default;
    CAttachment(const CAttachment&) = default;
    CAttachment& operator=(const CAttachment&) = default;
    ~CAttachment() override = default;

    // Takes over the other's texts and bytes; the other is left without bytes.
    void MoveFrom(CAttachment& other);

    // A link: no inserted bytes.
    bool IsLinked() const { return !m_data || m_data->empty(); }
    uint32_t GetSize() const { return m_data ? static_cast<uint32_t>(m_data->size()) : 0; }
    const std::vector<uint8_t>& GetData() const;
    void SetData(std::vector<uint8_t> data);

    // Title, URL or category differ (exact), the sizes differ, or the bytes differ.
    bool Differs(const CAttachment& other) const;
    bool Equals(const CAttachment& other) const { return !Differs(other); }

    // The link record, then BYTE 0 (link) or BYTE 1, DWORD size and the bytes. A size larger
    // than the bytes left gives false with no bytes kept; another flag gives false. A record
    // cut inside its texts or size throws CArchiveException (the list turns it into false).
    bool Serialize(CArchive& ar);

    // Lets the user choose a file (the installed file dialog) and fills the attachment from
    // it: as a link to its path, or with its bytes, read once into memory with `progress` told
    // of every block. False on cancel, in the dialog or through the progress, and when the file
    // cannot be read or is beyond the record's 32-bit size (msg::kAttachmentUnreadable in
    // `error`).
    bool PickFile(bool link, CUserMessage* error = nullptr, const ReadProgress& progress = {});

    // A link goes to the desktop with its path; inserted bytes are written to a new numbered
    // file in the program's private temporary folder and that file is opened. A file of a
    // type that can run a program is opened only after the user said yes (the launcher asks).
    // Returns why the file could not be opened; empty when it was, or the user said no.
    CUserMessage Open() const override;
    // The information block of the attachment dialog.
    wxString GetHtml() const override;

private:
    // The inserted bytes, never changed in place: copies of the attachment (the editor's working
    // list, the object's own) share them, so a large file is held once.
    std::shared_ptr<const std::vector<uint8_t>> m_data;
};

class CAttachments
{
public:
    CAttachments() = default;
    // An equal attachment is kept once.
    CAttachments(const CAttachments& other) { AddAll(other); }
    CAttachments& operator=(const CAttachments& other);

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    const CAttachment& GetAt(size_t i) const { return m_items[i]; }
    CAttachment& ElementAt(size_t i) { return m_items[i]; }
    void RemoveAt(size_t i);

    // Appends a copy unless an equal attachment is there already.
    void AddUnique(const CAttachment& attachment);
    // Appends the attachment, taking over its bytes (the given one is left without them).
    void AddTake(CAttachment& attachment);
    // AddUnique of every attachment of the other list; nothing when it is this list.
    void AddAll(const CAttachments& other);
    // Removes, for every attachment of the other list, the first equal one here; a list removed
    // from itself is emptied.
    void RemoveAll(const CAttachments& other);
    void RemoveAll() { m_items.clear(); }
    bool Differs(const CAttachments& other) const;

    // BYTE 1, DWORD count, the attachments. A damaged or truncated record gives false with the
    // attachments read so far kept.
    bool Serialize(CArchive& ar);

    // Whether the URL, title or category of an attachment contains the text.
    bool ContainsText(const wxString& text, bool caseSensitive) const;
    // "[attaches]", "[attaches_linked]", "[attaches_inserted]"; false at the first failing fill.
    bool ReplaceTags(CHtmlTemplate& tmpl) const;
    int CountLinked() const;
    // Appends every category not in the list yet (exact comparison; empty ones left out), for
    // the category field's suggestions.
    void AddCategoriesTo(std::vector<wxString>& list) const;

private:
    CRareVector<CAttachment> m_items;
};

// --- what opening an attachment asks of the desktop

// The open-file dialog of PickFile, installed by the window layer. It gets the dialog's title,
// the filter text ("description|patterns|..." as wxFileDialog takes it) and the filter chosen
// first (1 for the first, as the setting keeps it); on OK it sets the chosen path and the filter
// in use and returns true. Without a dialog (headless) nothing is chosen.
struct CFileOpenRequest
{
    wxString title;
    wxString filter;
    int filterIndex = 1;
};
using AttachmentFileDialog = std::function<bool(const CFileOpenRequest& request, wxString& path,
                                                int& filterIndex)>;
// Installs the dialog (an empty function removes it).
void SetAttachmentFileDialog(AttachmentFileDialog dialog);

// Whether a file of this extension (any letter case) or beginning with these bytes can run a
// program when the desktop opens it: scripts, launchers, executables of any platform, packages
// and installers, office files with macros, modules, help files and consoles that run code,
// disk images, web pages and SVG drawings (scripts run in the browser), ELF, PE and "#!" files.
bool IsExecutableFileType(const wxString& extension, const uint8_t* head, size_t headSize);

} // namespace vr
