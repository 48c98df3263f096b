#pragma once
// Whole files, numbered files, temporary files and file-name helpers.
#include "base/UserMessage.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vr {

// The file exists and can be opened for reading (a folder cannot).
bool CanOpenFile(const wxString& path);

// The whole file as text, cut at its first zero byte; UTF-8 (a leading BOM dropped) or, when the
// bytes are not UTF-8, Windows-1252. False (and an empty text) when it cannot be read.
bool ReadFileToString(const wxString& path, wxString& out);

// The whole file as bytes; false and an empty buffer when it cannot be read or is empty.
bool ReadFileToBuffer(const wxString& path, std::vector<uint8_t>& out);

// Writes the buffer over the file without ever leaving a half-written file behind, then empties
// the buffer (in every case). A failure gives false and, in `error`, the message naming the file
// ("Invalid filename." when the file cannot be created there, else "Failed to save document.").
bool WriteBufferToFile(const wxString& path, std::vector<uint8_t>& buffer, CUserMessage* error = nullptr);

// Creates the missing folders of the path, then creates or replaces the file with the bytes.
bool WriteFileCreatingFolders(const wxString& path, const void* data, size_t size);

// Writes the bytes to a new file "vr%05d.<ext>" in the folder (created when missing), numbered by
// the run's counter (1 to 9999, then 1 again). A name still taken is skipped, never overwritten.
// The extension must be letters and digits. Returns the file name, or empty on failure.
wxString WriteNumberedFile(const wxString& folder, const wxString& extension, const void* data,
                           size_t size);

// The picture files of one export: "vr00001.<ext>", "vr00002.<ext>" ... by a counter of its own
// (six digits and more past 99,999), written into a fresh folder beside `folder` that takes the
// old folder's place only at PutInPlace, so a re-export leaves exactly its own pictures and a
// failed export leaves the old ones; a set destroyed before that removes what it wrote.
// The item export hands it to the row writers in its export options.
class CExportPictureFolder
{
public:
    explicit CExportPictureFolder(const wxString& folder);
    ~CExportPictureFolder();
    CExportPictureFolder(const CExportPictureFolder&) = delete;
    CExportPictureFolder& operator=(const CExportPictureFolder&) = delete;

    const wxString& GetFolder() const { return m_folder; }
    // Writes the bytes into the next numbered file; its name, or empty when it is not written:
    // an extension of other than letters and digits writes nothing and leaves `error` alone, a
    // file or folder that cannot be written puts the reason into `error`.
    wxString Write(const wxString& extension, const void* data, size_t size, wxString* error = nullptr);
    // The fresh folder replaces the old one (nothing happens when no picture was written).
    // False, with `error` saying why, when it cannot; the old folder then stays.
    bool PutInPlace(wxString* error = nullptr);
    // After PutInPlace, when what refers to the pictures could not be saved: the old folder back.
    void TakeBack();
    // After PutInPlace: removes the old folder's files.
    void DropOld();

private:
    wxString m_folder;
    wxString m_failed; // why the fresh folder could not be made
    unsigned long m_next = 1;
    std::string m_target; // the fresh folder, once the first picture made it
    std::string m_aside;  // after PutInPlace: the old folder under the fresh folder's name
    bool m_placed = false;
    bool m_exchanged = false;
};

// A new numbered file with the bytes (or the text as UTF-8) in this process's private temporary
// folder; its full path, or empty on failure.
wxString CreateTempFileWithData(const wxString& extension, const void* data, size_t size);
wxString CreateTempFileWithText(const wxString& extension, const wxString& text);

// This process's private temporary folder (mode 0700, made with a random name under $TMPDIR or
// /tmp on first use and removed with its files when the program ends), with a trailing
// separator; empty when it cannot be made.
wxString GetPrivateTempDir();
// Removes the private temporary folder now; the next temporary file makes a new one.
void RemovePrivateTempDir();

// The number the next numbered file tries first (1 to 9999).
int GetNextFileNumber();
void SetNextFileNumber(int number);

// The part of the file name after its last "." (the whole name when it has none); empty for an
// empty path or one ending in a separator.
wxString GetFileExtension(const wxString& path);

// A name that can be a file or folder name: not empty, not beginning with a blank, tab or ".",
// not ending with a blank, tab or ".", none of / : * ? " < > | or tab, at most 2601 characters.
bool IsValidFileName(const wxString& name);

// Creates every missing folder of an absolute folder path, stopping at the first name that is
// not a valid file name (leading dots aside: hidden folders are fine; "." and ".." are not) or
// cannot be created. Relative paths and paths over 2599 characters are left alone.
void CreateFolderPath(const wxString& path);

// Has an "@" and none of ( ) < > , ; : " [ ].
bool IsEmailAddress(const wxString& text);

} // namespace vr
