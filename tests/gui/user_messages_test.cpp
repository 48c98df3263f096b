// The words and boxes of what headless code tells the user: each message as the user reads it in
// English, with the values it names, and the box it comes in; the questions that delete in German;
// a language file's texts filled, never run as formats.
#include "base/LangString.h"
#include "base/ProductContact.h"
#include "base/ProgramDir.h"
#include "base/UserMessage.h"
#include "controls/UserMessages.h"
#include "tests/common/LanguageFolder.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

using namespace vr;

namespace {

// Sets the three values most messages need. The count and the detail are not passed here; a test
// that needs them fills them in on a named message afterwards.
CUserMessage Message(unsigned id, const wxString& subject = wxString(), const wxString& reason = wxString())
{
    return CUserMessage{id, subject, reason};
}

} // namespace

// Each row pairs a message with its complete English text and the exact flags of its box. The
// comparison is literal, so line ends matter too: some texts use \r\n and others \n, and changing
// one for the other fails the row.
TEST(UserMessages, EachMessageReadsAsBefore)
{
    const wxString site = kProductWebSite;
    // Built from the product constants, so a changed address needs no change here. Both rows for a
    // failed load or save end with this text.
    const wxString contact = wxS("Please, contact asap VR Support Team by e-mail:\n\t") + wxString(kProductSupportMail) +
                             wxS("\n\nor use contact form on developer's web site:\n\t") + kProductContactPage + wxS(".");
    CUserMessage repaired = Message(msg::kFieldsRepaired);
    // The number appears in the text as "there was 3 fields".
    repaired.count = 3;
    CUserMessage container = Message(msg::kDeleteContainerQuestion, wxS("Box"));
    // The subject is the container's name and the count is the number of collectibles in it: "Box"
    // and 2 give the question about "Box" and the line "It contains 2 collectibles."
    container.count = 2;
    CUserMessage found = Message(msg::kUpdateFound, wxS("2.0.1"));
    // The version travels as the subject and the date as the detail, which the text shows as
    // "2.0.1 (01.12.2026)".
    found.detail = wxS("01.12.2026");
    CUserMessage failed = Message(msg::kUpdateFailed);
    failed.detail = wxS("the log");
    // The subject lists the refused entries, one to a line, and the detail the stored pictures
    // that were kept. The row before this one in the table has no detail, and its text ends after
    // the first list, without the paragraph about kept pictures.
    CUserMessage pictures = Message(msg::kPluginPicturesRefused, wxS("Ghost\nMarked face"));
    pictures.detail = wxS("face");
    // The rows copy the messages, so the named ones above have to be complete before the table is
    // built.
    const struct
    {
        CUserMessage message;
        // Several messages appear with and without their values, as a missing value must take its
        // surroundings with it. Without subject and reason the failed load has no "File:" and no
        // "Reason:" part, and the failed backup without a reason ends at the full stop, with no
        // empty line after it.
        wxString text;
        // Buttons and icon combined, compared as a whole, so a row with wxOK alone also says that
        // the box has no icon. The questions before running a command, opening an unusual address
        // or opening an executable file carry wxNO_DEFAULT, so pressing Enter there does not
        // agree.
        long style;
    } cases[] = {
        {Message(msg::kLoadSaveFailed, wxS("/c/a.tam"), wxS("cut short at byte 60")),
         wxS("Unable to load/save specified file.\nFile can be corrupted.\n\nFile:\n\t/c/a.tam\n"
             "Reason: cut short at byte 60.\n\n") + contact,
         wxOK | wxICON_ERROR},
        {Message(msg::kLoadSaveFailed), wxS("Unable to load/save specified file.\nFile can be corrupted.\n\n") + contact,
         wxOK | wxICON_ERROR},
        {Message(msg::kFileNotOpened, wxS("/c/a.tam"), wxS("The file is empty.")),
         wxS("Unable to open specified file.\n\n/c/a.tam\n\nThe file is empty."), wxOK | wxICON_ERROR},
        {Message(msg::kFileUnreadable, wxS("/c/a.tam")), wxS("/c/a.tam\n\nThe file does not exist or cannot be read."),
         wxOK | wxICON_ERROR},
        {repaired,
         wxS("In collection document there was 3 fields with wrong type.\r\n"
             "All these fields are successfully repaired without any lost of your data.\r\n"
             "Just re-save your collection with VR 3.60 (current version) or higher."),
         wxOK | wxICON_EXCLAMATION},
        {Message(msg::kPartlyRescued),
         wxS("Note: Not all collectibles were loaded due to file corruption.\n"
             "We strongly recommend saving the collection under a different file name (or making a backup first).\n"
             "You can also contact the Vandrel developers to recover your collection file.\n\nWeb:\n\t") + site,
         wxOK | wxICON_ERROR},
        {Message(msg::kBackupFailed, wxS("/c/a.tam.bak"), wxS("Is a directory")),
         wxS("Unable to write the backup file /c/a.tam.bak.\nIs a directory"), wxOK | wxICON_ERROR},
        {Message(msg::kBackupFailed, wxS("/c/a.tam.bak")), wxS("Unable to write the backup file /c/a.tam.bak."),
         wxOK | wxICON_ERROR},
        {Message(msg::kSaveFolderRefused, wxS("/c"), wxS("Read-only file system")),
         wxS("The collection cannot be saved in the folder /c: a save first writes a temporary file beside the "
             "document, and the folder does not let one be created (Read-only file system).\n\n"
             "Save it under another name?"),
         wxYES_NO | wxICON_ERROR},
        {Message(msg::kFailedToSave, wxString(), wxS("No space left on device")),
         wxS("Failed to save document.\nNo space left on device"), wxOK | wxICON_ERROR},
        {Message(msg::kFailedToSave, wxS("/c/a.bak")), wxS("Failed to save document.\n\n/c/a.bak"), wxOK | wxICON_ERROR},
        {Message(msg::kInvalidFileName, wxS("/c/a.bak")), wxS("Invalid filename.\n\n/c/a.bak"), wxOK | wxICON_ERROR},
        {Message(msg::kRunCommandQuestion, wxS("ls -l")), wxS("Do you want to run this command?\n\nls -l"),
         wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION},
        {Message(msg::kOpenAddressQuestion, wxS("smb://s/x")),
         wxS("This address is not a web or mail address. Opening it may start a program on your computer.\n\n"
             "Open it anyway?\n\nsmb://s/x"),
         wxYES_NO | wxNO_DEFAULT | wxICON_WARNING},
        {Message(msg::kOpenExecutableQuestion, wxS("run.sh")),
         wxS("This file can start a program on your computer. Open it only when you trust where it came from.\n\n"
             "Open it anyway?\n\nrun.sh"),
         wxYES_NO | wxNO_DEFAULT | wxICON_WARNING},
        {Message(msg::kAttachmentUnreadable, wxS("missing.txt")),
         wxS("Unable to load content of the file.\n\nFile:\n\tmissing.txt"), wxOK | wxICON_ERROR},
        {Message(msg::kAttachmentNoExtension),
         wxS("Error: Unable to create temporary file:\nAttachment has no file extension."), wxOK | wxICON_ERROR},
        {Message(msg::kAttachmentTempFile), wxS("Error: Unable to create temporary file for attachment."),
         wxOK | wxICON_ERROR},
        {container, wxS("Delete \"Box\" container?\n\nIt contains 2 collectibles."), wxYES_NO | wxICON_QUESTION},
        {Message(msg::kMoveFailed), wxS("Unable to move collectible item."), wxOK | wxICON_ERROR},
        {Message(msg::kRemoveCountriesQuestion),
         wxS("Are you sure to remove unused countries from your collection database?\n\nNote:\n"
             "Later you can add countries using 'Tools' menu."),
         wxYES_NO | wxICON_QUESTION},
        {Message(msg::kAddCurrenciesQuestion),
         wxS("Are you sure to add currencies into your collection database?\n\nNote:\n"
             "Later you can remove unused currencies using 'Tools' menu."),
         wxYES_NO | wxICON_QUESTION},
        {Message(msg::kDeleteQuestion, wxS("#1 Sol")), wxS("Are you sure to delete selected item?\n\n#1 Sol"),
         wxYES_NO | wxICON_QUESTION},
        {Message(msg::kDeleteForGoodQuestion, wxS("#1 Sol")),
         wxS("Are you sure to delete selected item permanently?\n\n#1 Sol\n\n"
             "There is no recycle bin to move it to: it cannot be brought back."),
         wxYES_NO | wxICON_QUESTION},
        {Message(msg::kDeleteFromBinQuestion, wxS("#1 Sol")),
         wxS("Are you sure to delete selected item permanently?\n\n#1 Sol\n\n"
             "It lies in the recycle bin: it cannot be brought back."),
         wxYES_NO | wxICON_QUESTION},
        {Message(msg::kDeleteCollectibleFailed), wxS("Unable to delete collectible item."), wxOK | wxICON_ERROR},
        {Message(msg::kDeleteCountryFailed), wxS("Unable to delete country information.\n"), wxOK},
        {Message(msg::kDeleteContactFailed), wxS("Unable to delete contact information."), wxOK},
        {Message(msg::kDuplicateFailed), wxS("Unable to duplicate selected item!"), wxOK | wxICON_ERROR},
        {Message(msg::kAddQualityFailed), wxS("Unable to add new quality level information."), wxOK | wxICON_ERROR},
        {Message(msg::kPluginNotRun), wxS("Unable to run selected plugin for specified collectible!"), wxOK},
        {Message(msg::kPluginWrongReply), wxS("Error: Wrong return value from plugin!"), wxOK},
        {Message(msg::kPluginPicturesRefused, wxS("face\nImage 2")),
         wxS("The plug-in's reply holds picture entries that were not taken, as their data cannot be read (missing, "
             "not Base64 or too large) or a link has no path:\n\nface\nImage 2"),
         wxOK | wxICON_WARNING},
        {pictures,
         wxS("The plug-in's reply holds picture entries that were not taken, as their data cannot be read (missing, "
             "not Base64 or too large) or a link has no path:\n\nGhost\nMarked face\n\nThese stored pictures were kept as they "
             "were before the run:\n\nface"),
         wxOK | wxICON_WARNING},
        {Message(msg::kExportFileFailed, wxS("/c/out.csv"), wxS("File too large")),
         wxS("Unable to create specified file:\n/c/out.csv\n\nFile too large"), wxOK | wxICON_ERROR},
        {found,
         wxS("Update checking is finished.\r\n\r\nThere is a new Vandrel 2.0.1 (01.12.2026) available on server.\r\n"
             "\r\nWould you like to open Vandrel web site for download?\r\n"),
         wxYES_NO | wxICON_QUESTION},
        {Message(msg::kUpdateNone), wxS("Update checking is finished.\r\n\r\nThere are no available updates of Vandrel."),
         wxOK | wxICON_INFORMATION},
        {Message(msg::kUpdateNoConnection),
         wxS("Update checking is finished.\r\n\r\nError: Unable to open a network connection.\r\n"), wxOK | wxICON_ERROR},
        {failed, wxS("Update checking is finished with error.\r\n\r\nLog:\r\nthe log"), wxOK | wxICON_ERROR},
        {Message(msg::kUpdateNoServer),
         wxS("No update server is set, so Vandrel cannot check for updates.\r\n\r\n"
             "Its address goes to the value \"Server\" of the section \"Update\" of the settings."),
         wxOK | wxICON_INFORMATION},
        {Message(msg::kUpdateScheduledQuestion),
         wxS("Vandrel can look on the web for a newer version of itself.\r\n\r\nCheck for updates now?"),
         wxYES_NO | wxICON_QUESTION},
        {Message(msg::kUpdateNoThread), wxS("Error: Unable to start a new thread!"), wxOK | wxICON_ERROR},
        {Message(msg::kStructureUnreadable, wxS("/c/s.tams")),
         wxS("Unable to parse specified xml file.\nGiven file may be corrupted ...\n\nFile:\n\t/c/s.tams"),
         wxOK | wxICON_ERROR},
        {Message(msg::kStructureEmpty, wxS("/c/s.tams")),
         wxS("Specified file has no information about collectible.\n\nFile:\n\t/c/s.tams"), wxOK | wxICON_WARNING},
        {Message(msg::kNoTemporaryCollectible), wxS("Error: Unable to create temporary collectible."), wxOK},
        {Message(msg::kImageNotSaved), wxS("Unable to save image into the specified file."), wxOK | wxICON_ERROR},
        {Message(msg::kImageNotSavedFile, wxS("/c/a.png")),
         wxS("Unable to save image into the specified file:\n\nFile: /c/a.png"), wxOK | wxICON_ERROR},
    };
    for (const auto& c : cases) {
        // All rows fail on the same source line, so the trace adds the message id. Where an id has
        // several rows, the printed texts tell them apart.
        SCOPED_TRACE(c.message.id);
        // A non-fatal check, so one wrong text does not keep the remaining rows from being tested.
        EXPECT_EQ(WordUserMessage(c.message), c.text);
        EXPECT_EQ(GetUserMessageStyle(c.message), c.style);
    }
    // nothing to tell: no text
    EXPECT_TRUE(WordUserMessage(CUserMessage()).empty());
}

// In German a question that deletes asks about what it deletes, with the title under it.
TEST(UserMessages, GermanQuestionsThatDeleteNameTheItem)
{
    // The language is looked up from the program folder, so the folder has to be set before the
    // language is chosen.
    SetProgramDirOverride(vrtest::BinDir());
    // Without the German texts each row would fail for the same reason, so the test stops here
    // instead.
    ASSERT_TRUE(SetInterfaceLanguage(wxS("German")));
    CUserMessage container = Message(msg::kDeleteContainerQuestion, wxS("Kiste"));
    container.count = 2;
    const struct
    {
        CUserMessage message;
        // Kept as UTF-8 bytes because of the umlauts and converted only when compared.
        const char* text;
    } cases[] = {
        {Message(msg::kDeleteQuestion, wxS("#1 Sol")), "Möchten Sie den gewählten Eintrag wirklich löschen?\n\n#1 Sol"},
        {Message(msg::kDeleteForGoodQuestion, wxS("#1 Sol")),
         "Möchten Sie den gewählten Eintrag wirklich endgültig löschen?\n\n#1 Sol\n\n"
         "Es gibt keinen Papierkorb, in den er verschoben werden könnte: Er lässt sich nicht wiederherstellen."},
        {container, "Container \"Kiste\" löschen?\n\nEr enthält 2 Sammelobjekte."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.id);
        // The conversion is spelled out because wxString would otherwise read a plain char pointer
        // in the encoding of the current locale, and the umlauts could come out wrong.
        EXPECT_EQ(WordUserMessage(c.message), wxString::FromUTF8(c.text));
    }
    // The language and the program folder hold for the whole process. Both are put back, as later
    // tests in the same run, such as those that expect English, would otherwise get the German
    // texts.
    SetInterfaceLanguage(wxString());
    SetProgramDirOverride(wxString());
}

// A language file is data: a translation with other placeholders than the English text (another
// kind, more of them than values, "%n") still shows the message's values in their order, a
// placeholder with no value left stays as written, and a value with no placeholder follows the
// text.
class UserMessagesLanguage : public vrtest::LanguageFolderTest
{
};

TEST_F(UserMessagesLanguage, ATranslationIsFilledNeverTakenForAFormat)
{
    // Each number is the key of one text, and a message may be put together from several: the
    // failed load takes 64200 and 64203 with an empty line between them. The placeholders are
    // wrong on purpose, with %d, %x, %c or %f standing where the value is a string, and %n, which
    // a printf call would treat as an order to write to memory.
    Language(wxS("Test"), "[MenuItems]\n"
                          "64200=Fehler.\n"
                          "64203=Post %n%d, Web %lu %s\n"
                          "64205=%d: %s %s fehlt\n"
                          "64206=%s Felder %s %n\n"
                          "64209=Sicherung %x %%\n"
                          "64210=Ordner %d (%u)\n"
                          "64214=%d loeschen? %s Stueck, %s %d %n\n"
                          "64228=Datei %c\n"
                          "64229=Version %d vom %f %s\n");
    // Chosen only after the file is written, since its texts are what the rows compare with.
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    CUserMessage repaired = Message(msg::kFieldsRepaired);
    // In "%s Felder %s %n" the 3 takes the first placeholder although that one is meant for a
    // string, and the other two stay as written.
    repaired.count = 3;
    CUserMessage container = Message(msg::kDeleteContainerQuestion, wxS("Box"));
    // The values go in by position: "%d loeschen? %s Stueck" takes the name for %d and the count
    // for %s, giving "Box loeschen? 2 Stueck".
    container.count = 2;
    CUserMessage found = Message(msg::kUpdateFound, wxS("2.0.1"));
    // Version and date fill %d and %f, and the %s after them is left over and stays in the text.
    found.detail = wxS("01.12.2026");
    const struct
    {
        CUserMessage message;
        // The backup row shows that a filled-in value is not searched again: its path holds "%s",
        // which stays, while "%%" in the translation becomes a single "%". The reason, which has
        // no placeholder there, follows on a new line. In the export row the text "Datei %c" takes
        // the path, and the reason follows after a space. In the failed load "%n" takes no value,
        // so the mail address goes to the %d behind it.
        wxString text;
    } cases[] = {
        {Message(msg::kLoadSaveFailed),
         wxS("Fehler.\n\nPost %n") + wxString(kProductSupportMail) + wxS(", Web ") + kProductContactPage + wxS(" %s")},
        {Message(msg::kFileUnreadable, wxS("/c/a.tam")), wxS("/c/a.tam: %s %s fehlt")},
        {repaired, wxS("3 Felder %s %n")},
        {Message(msg::kBackupFailed, wxS("/c/a%s.bak"), wxS("Is a directory")),
         wxS("Sicherung /c/a%s.bak %\nIs a directory")},
        {Message(msg::kSaveFolderRefused, wxS("/c"), wxS("Read-only file system")),
         wxS("Ordner /c (Read-only file system)")},
        {container, wxS("Box loeschen? 2 Stueck, %s %d %n")},
        {Message(msg::kExportFileFailed, wxS("/c/out.csv"), wxS("File too large")),
         wxS("Datei /c/out.csv File too large")},
        {found, wxS("Version 2.0.1 vom 01.12.2026 %s")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.id);
        // Only the words are compared here; the boxes are covered by the English table.
        EXPECT_EQ(WordUserMessage(c.message), c.text);
    }
}
