/*
 * Drives a web server in a child process. The constructor writes the reply plans as JSON into a
 * temporary folder, forks the server and reads its ports from a pipe. After that, commands go to
 * the server through its standard input, and requests come back as files in the folder, which
 * Requests parses afresh at each call. The destructor closes the input, waits for the process and
 * then removes the folder, so requests must be read while the object lives.
 */
#include "tests/common/LoopbackHttpServer.h"

#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vrtest {

namespace {

// With `bytes`, every byte past ASCII as the character of that code, which the server turns
// back into the byte.
std::string JsonText(const std::string& text, bool bytes = false)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || (bytes && c >= 0x80)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string PlanJson(const std::vector<HttpReply>& plan)
{
    std::string out = "[";
    for (const HttpReply& r : plan) {
        // Anything longer than the opening bracket means a reply is already in the list and a
        // comma is due.
        if (out.size() > 1)
            out += ",";
        out += "{\"status\":" + std::to_string(r.status) + ",\"body\":" + JsonText(r.body, r.bodyBytes)
            + ",\"latin1\":" + (r.bodyBytes ? "true" : "false")
            + ",\"chunked\":" + (r.chunked ? "true" : "false") + ",\"held\":" + (r.held ? "true" : "false")
            + ",\"silent\":" + (r.silent ? "true" : "false") + ",\"drip\":" + std::to_string(r.drip)
            + ",\"headers\":[";
        for (size_t i = 0; i < r.headers.size(); ++i)
            out += (i ? ",[" : "[") + JsonText(r.headers[i].first) + "," + JsonText(r.headers[i].second) + "]";
        out += "]";
        if (!r.raw.empty())
            out += ",\"raw\":" + JsonText(r.raw);
        out += "}";
    }
    return out + "]";
}

std::string SitesJson(const std::vector<std::vector<HttpReply>>& plans)
{
    std::string out = "[";
    for (const std::vector<HttpReply>& plan : plans)
        out += (out.size() > 1 ? "," : "") + PlanJson(plan);
    return out + "]";
}

HttpSitePlans OneSite(std::vector<HttpReply> plan)
{
    HttpSitePlans sites;
    sites.Add(std::move(plan));
    return sites;
}

std::string Lower(std::string s)
{
    // Changes A to Z alone, whatever the locale, and leaves bytes past ASCII as they are.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

HttpRequest ParseRequest(const std::string& raw)
{
    HttpRequest request;
    // The first blank line ends the head. Without one, headEnd is npos: the whole text counts as
    // head and the body stays empty.
    const size_t headEnd = raw.find("\r\n\r\n");
    const std::string head = raw.substr(0, headEnd);
    request.body = headEnd == std::string::npos ? std::string() : raw.substr(headEnd + 4);
    std::istringstream lines(head);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // getline stops at the \n, so the \r of a line end is still there.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first) {
            request.requestLine = line;
            first = false;
            continue;
        }
        const size_t colon = line.find(':');
        std::string value = colon == std::string::npos ? std::string() : line.substr(colon + 1);
        // "Host: a" gives "Host" and "a". For a value of blanks alone find_first_not_of gives
        // npos, and erase then empties it. A line without a colon becomes a name with an empty
        // value.
        value.erase(0, value.find_first_not_of(' '));
        request.headers.emplace_back(line.substr(0, colon), value);
    }
    return request;
}

} // namespace

std::string HttpRequest::Header(const std::string& name) const
{
    for (const auto& [n, v] : headers)
        if (Lower(n) == Lower(name))
            return v;
    return {};
}

// Tells a header sent with an empty value from one that was not sent; Header answers both alike.
bool HttpRequest::HasHeader(const std::string& name) const
{
    for (const auto& [n, v] : headers)
        if (Lower(n) == Lower(name))
            return true;
    return false;
}

LoopbackHttpServer::LoopbackHttpServer(std::vector<HttpReply> plan, const std::string& certFile,
                                       const std::string& keyFile)
    : LoopbackHttpServer(OneSite(std::move(plan)), certFile, keyFile)
{
}

// A failed mkdtemp or pipe returns early with m_ports empty, which Started reports as false, so a
// test has to ask Started before it uses the server.
LoopbackHttpServer::LoopbackHttpServer(const HttpSitePlans& sites, const std::string& certFile,
                                       const std::string& keyFile)
    : m_tls(!certFile.empty()), m_siteCount(sites.Plans().size())
{
    char pattern[] = "/tmp/vrhttp.XXXXXX";
    if (!mkdtemp(pattern))
        return;
    // Set once the folder exists, since the destructor removes whatever m_dir names.
    m_dir = pattern;
    const std::string planFile = m_dir + "/plan.json";
    // The temporary stream closes at the end of this statement, so the plan is written out before
    // the server is forked.
    std::ofstream(planFile, std::ios::binary) << SitesJson(sites.Plans());
    std::filesystem::create_directory(m_dir + "/requests");

    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0)
        return;
    std::vector<std::string> args = {VR_TEST_PYTHON, VR_LOOPBACK_HTTP_SERVER, planFile, m_dir + "/requests"};
    if (m_tls) {
        args.insert(args.end(), {"--cert", certFile, "--key", keyFile});
    }
    std::vector<char*> argv;
    // argv points into the strings of args, which must not change from here until execv.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        // The pipe ends become the child's standard input and output. The originals are closed
        // because a copy of in[1] left open in the server would keep its input from ever ending.
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the test; the parent then reads end of file and gets no ports.
        _exit(127);
    }
    // With out[1] still open in the parent, the read loop below would wait for ever if the server
    // died before printing its line.
    close(in[0]);
    close(out[1]);
    m_stdin = in[1];
    std::string portLine;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        portLine += c;
    close(out[0]);
    std::istringstream ports(portLine);
    // One line holds the ports in site order: "40001 40002" makes site 0 port 40001 and site 1
    // port 40002.
    for (unsigned port = 0; ports >> port;)
        m_ports.push_back(port);
}

bool LoopbackHttpServer::Started() const
{
    if (m_siteCount == 0 || m_ports.size() != m_siteCount)
        return false;
    for (unsigned port : m_ports)
        if (port == 0)
            return false;
    return true;
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    if (m_stdin >= 0)
        close(m_stdin); // the server ends when its input closes
    if (m_pid > 0) {
        int status = 0;
        // 50 polls 20 ms apart give the server about a second to end by itself. After that it is
        // killed, and the blocking waitpid reaps it.
        for (int i = 0; i < 50; ++i) {
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            usleep(20000);
        }
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    if (!m_dir.empty()) {
        std::error_code error;
        std::filesystem::remove_all(m_dir, error);
    }
}

std::string LoopbackHttpServer::Url(size_t site) const
{
    return (m_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(Port(site));
}

std::vector<HttpRequest> LoopbackHttpServer::Requests(size_t site) const
{
    std::vector<HttpRequest> requests;
    // Folders and files count from 1, sites from 0: the first request of site 0 is
    // requests/1/request-1.raw. The first number without a file ends the list.
    const std::string folder = m_dir + "/requests/" + std::to_string(site + 1) + "/request-";
    for (int n = 1;; ++n) {
        std::ifstream file(folder + std::to_string(n) + ".raw", std::ios::binary);
        if (!file)
            break;
        std::ostringstream raw;
        raw << file.rdbuf();
        requests.push_back(ParseRequest(raw.str()));
    }
    return requests;
}

bool LoopbackHttpServer::Release(size_t site)
{
    if (m_stdin < 0 || site >= m_ports.size())
        return false;
    const std::string line = "release " + std::to_string(site) + "\n";
    // a server that has ended (its lifetime is over) must not end the test with SIGPIPE
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    const bool written = write(m_stdin, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // A write to a pipe without a reader leaves SIGPIPE pending on this thread. The zero timeout
    // takes it off without waiting; otherwise restoring the old mask would deliver it.
    if (!written) {
        const timespec now{};
        sigtimedwait(&pipeSignal, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return written;
}

unsigned UnusedLoopbackPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    unsigned port = 0;
    // Port 0 in the zeroed address lets the system choose a free one, which getsockname reads
    // back. The result is 0 when either call fails.
    if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(s); // bound but never listening, and now closed: connections are refused
    return port;
}

bool MakeTestCertificates(const std::string& dir)
{
    const std::string d = "'" + dir + "'";
    const std::string commands =
        "cd " + d + " && "
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Test CA' -keyout ca.key -out ca.pem"
        " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign && "
        "openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout server.key -out server.csr && "
        "printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\n' > server.ext && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2"
        " -extfile server.ext -out server.pem";
    // The && chain stops at the first command that fails, and the parentheses make the redirection
    // cover them all.
    return std::system(("(" + commands + ") >/dev/null 2>&1").c_str()) == 0;
}

} // namespace vrtest
