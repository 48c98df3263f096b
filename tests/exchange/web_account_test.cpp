// The web account's headless parts: server settings, log lines, form bodies and reply reading.
#include "base/Base64.h"
#include "exchange/RemoteDbForm.h"
#include "exchange/RemoteDbLog.h"
#include "exchange/ServerSettings.h"
#include "model/SubmitRecord.h"
#include "tests/common/SettingKeys.h"
#include "tests/common/WebAccountKit.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

std::vector<std::string> FieldNames(const std::string& body)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        names.push_back(body.substr(start, body.find('=', start) - start));
        start = end + 1;
    }
    return names;
}

} // namespace

TEST(ServerSettings, KeysDefaultsAndTheTimeOutRule)
{
    ExpectSettingKeys({
        {"FreeDB", "RemoteServer", [] { return SettingText(CServerSettings::Load().server); }, "",
         "https://rdb.example:8443", "https://rdb.example:8443"},
        {"FreeDB", "RemotePort", [] { return SettingText(static_cast<int>(CServerSettings::Load().port)); }, "0",
         "8080", "8080"},
        {"FreeDB", "RemoteHTTPPathSynch", [] { return SettingText(CServerSettings::Load().path); }, "/en/rdb/",
         "/de/rdb/", "/de/rdb/"},
        {"FreeDB", "RemoteTimeout", [] { return SettingText(static_cast<int>(CServerSettings::Load().timeout)); },
         "30", "999", "999"},
        {"FreeDB", "SubmitEmailAddress", [] { return SettingText(CServerSettings::Load().submitEmail); },
         "support@vandrel.org", "me@example.org", "me@example.org"},
        {"RemoteDB", "Logging", [] { return SettingText(RemoteDbLoggingSetting()); }, "0", "1", "1"},
    });

    struct Case { long stored; unsigned used; };
    for (const Case c : {Case{0, 30}, Case{1000, 30}, Case{999, 999}, Case{1, 1}, Case{-4, 30}, Case{5, 5}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(CServerSettings::ValidTimeout(c.stored), c.used);
    }
    ScopedSettingsFile file;
    const CServerSettings settings = CServerSettings::Load();
    EXPECT_FALSE(settings.useProxy);
    EXPECT_FALSE(settings.proxyAuthorization);
    EXPECT_TRUE(settings.proxyHost.empty());
}

TEST(ServerSettings, CredentialsGoOnlyOverHttpsOrToThisMachine)
{
    struct Case { const char* address; bool valid; const char* host; unsigned port; bool credentials; };
    const Case cases[] = {
        {"https://rdb.example", true, "rdb.example", 0, true},
        {"HTTPS://rdb.example:8443/", true, "rdb.example", 8443, true},
        {"http://rdb.example", true, "rdb.example", 0, false},
        {"rdb.example", true, "rdb.example", 0, false},
        {"rdb.example:80", true, "rdb.example", 80, false},
        {"http://127.0.0.1:5000", true, "127.0.0.1", 5000, true},
        {"127.3.4.5", true, "127.3.4.5", 0, true},
        {"http://localhost:8080", true, "localhost", 8080, true},
        {"http://[::1]:9000", true, "::1", 9000, true},
        {"http://127.0.0.1.evil.example", true, "127.0.0.1.evil.example", 0, false},
        {"http://128.0.0.1", true, "128.0.0.1", 0, false},
        {"http://127.0.0.256", true, "127.0.0.256", 0, false},
        {"http://user@127.0.0.1", false, "", 0, false},
        {"ftp://127.0.0.1", false, "", 0, false},
        {"https://", false, "", 0, false},
        {"http://127.0.0.1:0", false, "127.0.0.1", 0, false},
        {"http://127.0.0.1:70000", false, "127.0.0.1", 0, false},
        {"", false, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const ServerAddress parsed = ParseServerAddress(wxString::FromUTF8(c.address));
        EXPECT_EQ(parsed.valid, c.valid);
        if (c.valid) {
            EXPECT_EQ(parsed.host, wxString::FromUTF8(c.host));
            EXPECT_EQ(parsed.port, c.port);
        }
        EXPECT_EQ(MayCarryCredentials(wxString::FromUTF8(c.address)), c.credentials);
    }
}

TEST(RemoteDbLog, PiecesJoinIntoOneLineWithTabsAsBlanks)
{
    LogLines owner;
    CRemoteDbLog log;
    log.SetOwner(&owner);
    EXPECT_EQ(log.LogMessage(kRdbOpening), wxString());
    EXPECT_TRUE(owner.lines.empty());
    EXPECT_EQ(log.LogMessage(kRdbDone), wxS("     Opening connection ... done."));
    EXPECT_EQ(log.LogWith(kRdbConnecting, {wxS("https://rdb.example"), wxS("443"), wxS("30")}),
              wxS("[INF]Connecting to https://rdb.example:443, timeout 30"));
    EXPECT_EQ(log.LogText(wxS("[ERR]Error: Unable to connect.\r\n")), wxS("[ERR]Error: Unable to connect."));
    // a lone LF is no line end
    EXPECT_EQ(log.LogText(wxS("a\nb")), wxString());
    EXPECT_EQ(log.LogText(wxS("\r\n")), wxS("ab"));
    const std::vector<wxString> expected = {wxS("     Opening connection ... done."),
                                            wxS("[INF]Connecting to https://rdb.example:443, timeout 30"),
                                            wxS("[ERR]Error: Unable to connect."), wxS("ab")};
    EXPECT_EQ(owner.lines, expected);
}

TEST(RemoteDbLog, AfterCancelErrorsSayUserBreakAndNothingReachesTheWindow)
{
    LogLines owner;
    std::atomic<bool> cancel{false};
    CRemoteDbLog log;
    log.SetOwner(&owner);
    log.SetCancelFlag(&cancel);
    EXPECT_EQ(log.LogText(wxS("[INF]before\r\n")), wxS("[INF]before"));
    cancel = true;
    EXPECT_TRUE(log.IsCancelled());
    EXPECT_EQ(log.LogText(wxS("[ERR]Error: Unable to send request to server.\r\n")),
              wxS("[ERR]Error 105: User break."));
    EXPECT_EQ(log.LogText(wxS("[INF]Check your internet connection.\r\n")), wxS("[INF]Check your internet connection."));
    EXPECT_EQ(owner.lines, std::vector<wxString>{wxS("[INF]before")});

    CRemoteDbLog withoutFlag;
    EXPECT_FALSE(withoutFlag.IsCancelled());
}

TEST(RemoteDbForm, ValuesAreBase64ThenPercentEncodedInTheirOrder)
{
    // the user name's Base64 holds both "+" and "/"
    const wxString user = wxS("co>?>ll~?");
    ASSERT_EQ(Base64EncodeBytes("co>?>ll~?"), "Y28+Pz5sbH4/");
    const wxString password = wxString::FromUTF8("p\xc3\xa4ss w=rd&");

    const std::string prefix = BuildRequestPrefix(user, password);
    EXPECT_NE(prefix.find("&Username=Y28%2BPz5sbH4%2F&"), std::string::npos) << prefix;
    EXPECT_EQ(prefix.find_first_of("+/= \n"), prefix.find('=')) << "only the field separators stay raw";

    CSubmitRecord record;
    record.xml = wxString::FromUTF8("<Collection>Caf\xc3\xa9 & co</Collection>");
    record.url = wxS("Euro");
    record.title = wxS("Euro 2002");
    record.crc = 4294967295u;
    const std::string collection = BuildCollectionBody(record, user, password);
    EXPECT_EQ(collection.find('+'), std::string::npos) << "a raw + would arrive as a blank";
    EXPECT_EQ(FieldNames(collection),
              (std::vector<std::string>{"RDB-Mode", "RDB-Client", "RDB-Client-Version", "Username", "Password", "Xml"}));
    auto fields = DecodeFormFields(collection);
    EXPECT_EQ(fields["RDB-Mode"], "release");
    EXPECT_EQ(fields["Username"], "co>?>ll~?");
    EXPECT_EQ(fields["Password"], "p\xc3\xa4ss w=rd&");
    EXPECT_EQ(fields["Xml"], "<Collection>Caf\xc3\xa9 & co</Collection>");

    const std::string item = BuildItemBody(record, user, password, wxS("my_tam"));
    EXPECT_EQ(FieldNames(item), (std::vector<std::string>{"RDB-Mode", "RDB-Client", "RDB-Client-Version", "Username",
                                                          "Password", "Url", "Title", "Crc", "Xml", "CollectionUrl"}));
    fields = DecodeFormFields(item);
    EXPECT_EQ(fields["Url"], "Euro");
    EXPECT_EQ(fields["Title"], "Euro 2002");
    EXPECT_EQ(fields["Crc"], "4294967295");
    EXPECT_EQ(fields["CollectionUrl"], "my_tam");

    EXPECT_EQ(PercentEncode(std::string("aZ09-._~+/= \x01\xff")), "aZ09-._~%2B%2F%3D%20%01%FF");
    EXPECT_EQ(FormValue(wxString()), "");
}

TEST(RemoteDbForm, PostHeadersInTheirOrder)
{
    EXPECT_EQ(AppendPostHeaders(1234), "Charset: ASCII\nConnection: close\nContent-Length: 1234\n"
                                       "Content-Type: application/x-www-form-urlencoded\n");
    EXPECT_EQ(AppendPostHeaders(0), "Charset: ASCII\nConnection: close\nContent-Length: 0\n"
                                    "Content-Type: application/x-www-form-urlencoded\n");
}

TEST(SubmitRecord, CollectionReplyMarksTheMissingItems)
{
    struct Case
    {
        const char* name;
        const char* reply;
        std::vector<const char*> urls;
        std::vector<int> marked;
        const char* collectionUrl;
    };
    const Case cases[] = {
        {"an id in other letter case", "<xml><collection><url>my_tam</url><missing><item>EURO</item></missing></collection></xml>",
         {"Dollar", "euro"}, {0, 1}, "my_tam"},
        {"an id listed twice, one record", "<xml><collection><url>c</url><missing><item>a</item><item>a</item></missing></collection></xml>",
         {"a", "b"}, {1, 0}, "c"},
        {"an id listed twice, two records", "<xml><collection><url>c</url><missing><item>a</item><item>A</item></missing></collection></xml>",
         {"a", "b", "a"}, {1, 0, 1}, "c"},
        {"no url", "<xml><collection><missing><item>a</item></missing></collection></xml>", {"a"}, {1}, ""},
        {"other element names", "<xml><collection><url>c</url><missing><Item>a</Item><items>a</items><item> </item></missing></collection></xml>",
         {"a"}, {0}, "c"},
        {"entities decoded", "<xml><collection><url> c/d </url><missing><item>a&amp;amp;b</item></missing></collection></xml>",
         {"a&b"}, {1}, "c/d"},
        {"not well-formed", "<xml><collection><url>c</url><missing><item>a</item></missing></collection>", {"a"}, {0}, ""},
        {"empty", "", {"a"}, {0}, ""},
        {"an error", "<xml><error>Wrong password</error></xml>", {"a"}, {0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSubmitRecord collection;
        collection.reply = wxString::FromUTF8(c.reply);
        std::vector<CSubmitRecord> items;
        for (const char* url : c.urls)
            items.push_back(ItemRecord(url, ""));
        EXPECT_EQ(collection.ReadCollectionReply(items), wxString::FromUTF8(c.collectionUrl));
        std::vector<int> marked;
        for (const CSubmitRecord& item : items)
            marked.push_back(item.needsSubmit);
        EXPECT_EQ(marked, c.marked);
    }
}

TEST(SubmitRecord, ReplyTextsAreReadWithoutFetchingAnything)
{
    CSubmitRecord record;
    record.reply = wxS("<xml><error> Wrong password </error></xml>");
    EXPECT_EQ(record.GetReplyText(wxS("xml/error")), wxS("Wrong password"));
    EXPECT_EQ(record.GetReplyText(wxS("xml/missing")), wxString());

    // an external entity is neither fetched nor expanded
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.File(wxS("secret.txt")), "SECRET"));
    record.reply = wxS("<?xml version=\"1.0\"?><!DOCTYPE xml [<!ENTITY x SYSTEM \"file://") + dir.File(wxS("secret.txt")) +
                   wxS("\">]><xml><error>a&x;b</error></xml>");
    EXPECT_EQ(record.GetReplyText(wxS("xml/error")).Find(wxS("SECRET")), wxNOT_FOUND);

    // a reply past the limit is not parsed
    record.reply = wxS("<xml><error>big</error>") + wxString(wxS(' '), kSubmitReplyLimit) + wxS("</xml>");
    EXPECT_EQ(record.GetReplyText(wxS("xml/error")), wxString());
    record.reply = wxS("<xml><error>big</error>") + wxString(wxS(' '), kSubmitReplyLimit - 40) + wxS("</xml>");
    EXPECT_EQ(record.GetReplyText(wxS("xml/error")), wxS("big"));
}

TEST(RemoteDbLog, WindowLinesTakeTheirIconAndOneTimeStamp)
{
    const wxDateTime when(3, wxDateTime::Feb, 2026, 9, 5, 7);
    const wxString stamp = wxS("(03.02.2026, 09:05:07) ");
    struct Case
    {
        const char* text;
        std::vector<LogWindowLine> lines;
    };
    const Case cases[] = {
        {"[INF]Connecting", {{1, stamp + wxS("Connecting")}}},
        {"[ERR]Error: Unable to connect.", {{2, stamp + wxS("Error: Unable to connect.")}}},
        {"[DBG]raw", {{3, stamp + wxS("raw")}}},
        {"     Opening connection ... done.", {{0, stamp + wxS("Opening connection ... done.")}}},
        {"[inf]lower case is no mark", {{0, stamp + wxS("[inf]lower case is no mark")}}},
        {"[ERR]first\n  second  ", {{2, stamp + wxS("first")}, {2, stamp + wxS("second")}}},
        {"a\n\nb", {{0, stamp + wxS("a")}, {0, stamp + wxS("b")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MakeLogWindowLines(wxString::FromUTF8(c.text), wxString(), when), c.lines);
    }
    EXPECT_EQ(MakeLogWindowLines(wxS("[INF]x"), wxS(">> "), when),
              (std::vector<LogWindowLine>{{1, stamp + wxS(">> x")}}));
}

TEST(ServerSettings, TheCollectionsAddressOfTheAccount)
{
    ScopedSettingsFile file;
    EXPECT_EQ(WebAccountCollectionsAddress(wxS("collector")), wxString());
    WriteSettingString(wxS("FreeDB"), wxS("RemoteServer"), wxS("https://rdb.example:8443/"));
    EXPECT_EQ(WebAccountCollectionsAddress(wxString()), wxString());
    EXPECT_EQ(WebAccountCollectionsAddress(wxS("co ll/ector")),
              wxS("https://rdb.example:8443/users/co%20ll%2Fector/collections/"));
    // the Submit dialog shows the address: a password written into the setting stays out of it
    WriteSettingString(wxS("FreeDB"), wxS("RemoteServer"), wxS("https://me:secret@rdb.example/"));
    EXPECT_EQ(WebAccountCollectionsAddress(wxS("collector")), wxS("https://rdb.example/users/collector/collections/"));
}
