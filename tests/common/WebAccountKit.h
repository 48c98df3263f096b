#pragma once
// What the web account's tests share: a log that records its lines, the form fields of a request
// decoded, a submit job of three coins and the replies a server of the tests' own gives.
#include "base/Base64.h"
#include "exchange/RemoteDbLog.h"
#include "exchange/SubmitRun.h"
#include "tests/common/LoopbackHttpServer.h"

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vrtest {

// Keeps the lines as the window would get them; any thread may add.
struct LogLines : vr::IRemoteDbLogOwner
{
    void AddLog(const wxString& text, const wxString& prefix) override
    {
        std::lock_guard<std::mutex> guard(mutex);
        lines.push_back(prefix + text);
    }
    std::vector<wxString> Lines()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return lines;
    }
    bool Has(const wxString& text)
    {
        for (const wxString& line : Lines())
            if (line.Find(text) != wxNOT_FOUND)
                return true;
        return false;
    }
    std::mutex mutex;
    std::vector<wxString> lines;
};

// A form body's fields as a server reads them: "+" a blank, "%XX" a byte, then Base64-decoded
// ("<not Base64>" where that fails).
inline std::map<std::string, std::string> DecodeFormFields(const std::string& body)
{
    std::map<std::string, std::string> fields;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        std::string value;
        for (size_t i = eq + 1; i < pair.size(); ++i) {
            if (pair[i] == '%' && i + 2 < pair.size()) {
                value += static_cast<char>(std::stoi(pair.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                value += pair[i] == '+' ? ' ' : pair[i];
            }
        }
        const auto bytes = vr::Base64DecodeBytes(value);
        fields[pair.substr(0, eq)] = bytes ? std::string(bytes->begin(), bytes->end()) : "<not Base64>";
        start = end + 1;
    }
    return fields;
}

// A coin's record, not marked for sending.
inline vr::CSubmitRecord ItemRecord(const char* url, const char* title)
{
    vr::CSubmitRecord record;
    record.url = wxString::FromUTF8(url);
    record.title = wxString::FromUTF8(title);
    record.xml = wxS("<Coin><Title>") + record.title + wxS("</Title></Coin>");
    record.crc = 1000 + static_cast<uint32_t>(record.url.length());
    record.needsSubmit = 0;
    return record;
}

// Three coins (euro, dollar, yen) of the collection "coins", whose web id is its address until
// the server answers.
inline void FillJob(vr::CSubmitJob& job, const wxString& user, const wxString& password)
{
    job.collection.url = wxS("coins");
    job.collection.title = wxS("Coins");
    job.collection.xml = wxS("<Collection><Title>Coins</Title></Collection>");
    job.items = {ItemRecord("euro", "Euro"), ItemRecord("dollar", "Dollar"), ItemRecord("yen", "Yen")};
    job.userName = user;
    job.password = password;
    job.SetCollectionUrl(job.collection.url);
}

inline HttpReply Reply(const std::string& body, int status = 200)
{
    HttpReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

// The reply to a collection: its address and the items the server is missing, one tag a line.
inline std::string CollectionReply(const std::string& url, std::initializer_list<const char*> missing)
{
    std::string reply = "<xml>\n<collection>\n<url>" + url + "</url>\n<missing>\n";
    for (const char* item : missing)
        reply += std::string("<item>") + item + "</item>\n";
    return reply + "</missing>\n</collection>\n</xml>\n";
}

} // namespace vrtest
