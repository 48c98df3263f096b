// A plug-in for the tests, built in several variants (VR_VARIANT). When VR_TEST_PLUGIN_LOG names
// a file, every call appends "<variant name> <call>" to it, and the last options and input texts
// go byte for byte to that name + ".options" and + ".input".
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// C linkage keeps each function's plain name in the symbol table, so that a methodname from the
// description can be looked up as written. Default visibility keeps the symbol exported even when
// the library is built with hidden symbols.
#define VR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

#if VR_VARIANT == 1
const char* const kName = "edit";
#elif VR_VARIANT == 2
const char* const kName = "dates";
#elif VR_VARIANT == 3
const char* const kName = "nostamps";
#elif VR_VARIANT == 4
const char* const kName = "many";
#elif VR_VARIANT == 5
const char* const kName = "nulldesc";
#elif VR_VARIANT == 7
const char* const kName = "pictures";
#else
const char* const kName = "nodesc";
#endif

// Holds the last reply. The commands return a pointer into it, so that the text outlives the call;
// the pointer is good only until the next command that assigns the string.
std::string g_reply;
// Kept apart from g_reply so that running a command does not invalidate a description handed out
// earlier. Only the variant that builds its description at run time uses it; the others return
// literals.
std::string g_description;

// With the defaults only the log line is written. The text is saved as well when both `text` and
// `suffix` are given, and `length` then says how many bytes to take.
void Log(const char* call, const char* text = nullptr, int length = 0, const char* suffix = nullptr)
{
    const char* path = std::getenv("VR_TEST_PLUGIN_LOG");
    // An unset variable and an empty one both switch logging off.
    if (!path || !*path)
        return;
    // Appending lets several variants share one log in call order. Closing after each line gets it
    // out of the stdio buffer before the call goes on.
    if (FILE* file = std::fopen(path, "ab")) {
        std::fprintf(file, "%s %s\n", kName, call);
        std::fclose(file);
    }
    if (text && suffix)
        if (FILE* file = std::fopen((std::string(path) + suffix).c_str(), "wb")) {
            // The file is opened with "wb", so it holds just the latest text. Writing by length
            // keeps zero bytes and line ends as they came.
            std::fwrite(text, 1, static_cast<size_t>(length), file);
            std::fclose(file);
        }
}

} // namespace

VR_EXPORT bool VR_SetOptions(const char* options, int length)
{
    Log("options", options, length, ".options");
#if VR_VARIANT == 3
    // Refuses the options when they name the stamp kind in exactly this spelling. The search runs
    // to the terminating zero, not to `length`, so the options must be zero-terminated.
    return std::strstr(options, "<collectible>stamp</collectible>") == nullptr;
#else
    return true;
#endif
}

#if VR_VARIANT != 6
// Variant 6 lacks this export altogether, while variant 5 has it and returns null, which gives the
// host two different cases to cope with.
VR_EXPORT const char* VR_GetDescription()
{
    Log("describe");
#if VR_VARIANT == 1
    // MarkTitle is listed twice, once with runforall "no" and once with "YES"; the later entries
    // leave runforall out, and all but the first leave menuhelp out. NoSuchExport names a function
    // that is not defined here, so looking it up must fail.
    return "<plugins>"
           "<plugininfo><menuname>Mark Title</menuname><menuhelp>Marks the title</menuhelp>"
           "<runforall>no</runforall><methodname>MarkTitle</methodname></plugininfo>"
           "<plugininfo><menuname>Mark All</menuname><runforall>YES</runforall><methodname>MarkTitle</methodname>"
           "</plugininfo>"
           "<plugininfo><menuname>Echo</menuname><methodname>Echo</methodname></plugininfo>"
           "<plugininfo><menuname>Empty</menuname><methodname>EmptyReply</methodname></plugininfo>"
           "<plugininfo><menuname>Null</menuname><methodname>NullReply</methodname></plugininfo>"
           "<plugininfo><menuname>Garbage</menuname><methodname>Garbage</methodname></plugininfo>"
           "<plugininfo><menuname>Missing</menuname><methodname>NoSuchExport</methodname></plugininfo>"
           "</plugins>";
#elif VR_VARIANT == 2
    return "<plugins><plugininfo><menuname>dates calculator</menuname><methodname>Dates</methodname>"
           "</plugininfo></plugins>";
#elif VR_VARIANT == 3
    return "<plugins><plugininfo><menuname>Not for stamps</menuname><methodname>Echo</methodname>"
           "</plugininfo></plugins>";
#elif VR_VARIANT == 7
    return "<plugins>"
           "<plugininfo><menuname>Spoil Pictures</menuname><methodname>SpoilPictures</methodname></plugininfo>"
           "<plugininfo><menuname>Spoil All Pictures</menuname><runforall>YES</runforall>"
           "<methodname>SpoilPictures</methodname></plugininfo>"
           "<plugininfo><menuname>Move Pictures</menuname><methodname>MovePictures</methodname></plugininfo>"
           "<plugininfo><menuname>Title Pictures Alike</menuname><methodname>TitlePicturesAlike</methodname>"
           "</plugininfo>"
           "</plugins>";
#elif VR_VARIANT == 4
    // Assigning first makes a repeated call start afresh instead of appending a second list.
    g_description = "<plugins>";
    // Gives 31 entries, "Plug-in 0" to "Plug-in 30", all of them leading to Echo.
    for (int i = 0; i < 31; ++i)
        g_description += "<plugininfo><menuname>Plug-in " + std::to_string(i) +
                         "</menuname><methodname>Echo</methodname></plugininfo>";
    g_description += "</plugins>";
    return g_description.c_str();
#else
    return nullptr;
#endif
}
#endif

VR_EXPORT const char* Echo(const char* input, int length)
{
    Log("Echo", input, length, ".input");
    // Copies by length, so the reply no longer depends on the caller's input buffer.
    g_reply.assign(input, static_cast<size_t>(length));
    return g_reply.c_str();
}

// "Marked " before the title's text.
VR_EXPORT const char* MarkTitle(const char* input, int length)
{
    Log("MarkTitle", input, length, ".input");
    g_reply.assign(input, static_cast<size_t>(length));
    // Only the first title changes. "<Title>" has 7 characters, so "<Title>Coin</Title>" becomes
    // "<Title>Marked Coin</Title>". An empty "<Title />", 9 characters, is replaced whole and gets
    // "Marked" without a trailing blank. With neither form the input goes back unchanged.
    if (size_t at = g_reply.find("<Title>"); at != std::string::npos)
        g_reply.insert(at + 7, "Marked ");
    else if (size_t empty = g_reply.find("<Title />"); empty != std::string::npos)
        g_reply.replace(empty, 9, "<Title>Marked</Title>");
    return g_reply.c_str();
}

VR_EXPORT const char* EmptyReply(const char*, int)
{
    Log("EmptyReply");
    // A valid pointer to a text of length 0, unlike the null pointer of NullReply.
    return "";
}

VR_EXPORT const char* NullReply(const char*, int)
{
    Log("NullReply");
    return nullptr;
}

VR_EXPORT const char* Garbage(const char*, int)
{
    Log("Garbage");
    // Neither element is closed, so this is not well-formed XML and a parser has to reject it.
    return "<Collection><ITEM>not closed";
}

// "Marked " before the title's text; the first picture's "Data" left out, the second's not
// Base64, and a picture "Ghost" without data before them.
VR_EXPORT const char* SpoilPictures(const char* input, int length)
{
    Log("SpoilPictures", input, length, ".input");
    g_reply.assign(input, static_cast<size_t>(length));
    if (size_t at = g_reply.find("<Title>"); at != std::string::npos)
        g_reply.insert(at + 7, "Marked ");
    // Removes the first "Data" element with both tags; 7 is the length of "</Data>". The text
    // behind it moves up to the same offset, so searching on from `data` finds the next picture's
    // element, or npos if there was only one.
    size_t data = g_reply.find("<Data>");
    if (data != std::string::npos) {
        const size_t end = g_reply.find("</Data>", data);
        g_reply.erase(data, end + 7 - data);
        data = g_reply.find("<Data>", data);
    }
    if (data != std::string::npos) {
        const size_t end = g_reply.find("</Data>", data);
        // Only the text between the tags is replaced. With `data` at 100 and `end` at 120, the 14
        // characters from 106 on go. The exclamation marks are outside the Base64 alphabet, so
        // decoding cannot succeed strictly.
        g_reply.replace(data + 6, end - data - 6, "!!not Base64!!");
    }
    // Inserting right behind the 8 characters of "<Images>" makes Ghost the first picture in the
    // list.
    if (size_t list = g_reply.find("<Images>"); list != std::string::npos)
        g_reply.insert(list + 8, "<Image><Title>Ghost</Title><Type>4</Type></Image>");
    return g_reply.c_str();
}

// Every picture's "Data" left out and its path turned into one of this system, as a plug-in that
// rewrites Windows paths would: "C:\Bilder\a.png" becomes "/mnt/c/Bilder/a.png".
VR_EXPORT const char* MovePictures(const char* input, int length)
{
    Log("MovePictures", input, length, ".input");
    g_reply.assign(input, static_cast<size_t>(length));
    // Each pass removes one element, so the search can restart from the beginning and ends when
    // none is left. It relies on every "<Data>" having its closing tag.
    for (size_t data; (data = g_reply.find("<Data>")) != std::string::npos;)
        g_reply.erase(data, g_reply.find("</Data>", data) + 7 - data);
    // Going on from url + 1 skips the tag just handled. The offset stays right although the path
    // behind it may have changed its length.
    for (size_t url = g_reply.find("<URL>"); url != std::string::npos; url = g_reply.find("<URL>", url + 1)) {
        const size_t start = url + 5, end = g_reply.find("</URL>", start);
        std::string path = g_reply.substr(start, end - start);
        for (char& c : path)
            if (c == '\\')
                c = '/';
        // Runs after the slashes are turned, so substr(2) of "C:/Bilder/a.png" already starts with
        // "/". A path without a drive letter gets only the slashes: "pics\a.png" becomes
        // "pics/a.png". The cast is needed because tolower is undefined for negative char values.
        if (path.size() > 1 && path[1] == ':')
            path = std::string("/mnt/") + char(std::tolower(static_cast<unsigned char>(path[0]))) + path.substr(2);
        g_reply.replace(start, end - start, path);
    }
    return g_reply.c_str();
}

// Every picture's "Data" left out, and the second picture titled as the first.
VR_EXPORT const char* TitlePicturesAlike(const char* input, int length)
{
    Log("TitlePicturesAlike", input, length, ".input");
    g_reply.assign(input, static_cast<size_t>(length));
    // Done before any offset is taken, because each erase shifts the text behind it.
    for (size_t data; (data = g_reply.find("<Data>")) != std::string::npos;)
        g_reply.erase(data, g_reply.find("</Data>", data) + 7 - data);
    const size_t first = g_reply.find("<Image>");
    // Passes npos on when there is no picture at all; npos + 1 would wrap to 0 and search from the
    // start again. With fewer than two pictures no title changes.
    const size_t second = first == std::string::npos ? first : g_reply.find("<Image>", first + 1);
    if (second != std::string::npos) {
        const size_t title = g_reply.find("<Title>", first) + 7;
        // A copy, since the replace below rewrites the string it comes from. Both titles are found
        // as the first "<Title>" after the "<Image>" they belong to.
        const std::string text = g_reply.substr(title, g_reply.find("</Title>", title) - title);
        const size_t start = g_reply.find("<Title>", second) + 7;
        g_reply.replace(start, g_reply.find("</Title>", start) - start, text);
    }
    return g_reply.c_str();
}

// The year asked for, plus one.
VR_EXPORT const char* Dates(const char* input, int length)
{
    Log("Dates", input, length, ".input");
    const char* year = std::strstr(input, "<year>");
    // strtol stops at the "<" of the closing tag, so "<year>1999</year>" gives 1999 and the reply
    // says 2000. A missing or non-numeric year counts as 0 and the reply says 1.
    const long value = year ? std::strtol(year + 6, nullptr, 10) : 0;
    g_reply = "<collection>\r\n\t<item>\r\n\t\t<year>" + std::to_string(value + 1) + "</year>\r\n\t</item>\r\n</collection>";
    return g_reply.c_str();
}
