// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/CaptureExclusions.h"

#include "support/Failure.h"
#include "tests/Printing.h"
#include "json/Json.h"

using namespace ardeno;

namespace {

struct DomainCase {
    QString typed;
    QString expected; // Empty: refused.
};

SavedTab tabAt(const QString &url, const std::optional<QString> &browser = "org.mozilla.firefox")
{
    return {.url = url, .browserID = browser};
}

} // namespace

TEST_CASE("a domain rule is the bare lower-case host of what was typed")
{
    const QList<DomainCase> cases = {
        {"Example.COM/", "example.com"},
        {"https://example.com/a/b?q=1#f", "example.com"},
        {"  \n example.com \t", "example.com"},
        {"HTTP://EXAMPLE.com:8080/path", "example.com"},
        {"example.com:", "example.com"},
        {"example.com.", "example.com"},
        {"..example.com", "example.com"},
        {"localhost", "localhost"},
        {"192.168.0.1:3000", "192.168.0.1"},
        {"127.1", "127.1"},
        {"ex%61mple.com", "example.com"},
        {"https://example.com/a b|c[d]", "example.com"},
        {"https://example.com/?q=https://other.org/@x", "example.com"},
        {"bücher.example", "xn--bcher-kva.example"},
        {"https://xn--bcher-kva.example/", "xn--bcher-kva.example"},
        {"", {}},
        {"   ", {}},
        {"ftp://example.com", {}},
        {"://example.com", {}},
        {"https://", {}},
        {"https:///path", {}},
        {"https://.../", {}},
        {"*.example.com", {}},
        {"exa_mple.com", {}},
        {"-example.com", {}},
        {"example-.com", {}},
        {"a..b.com", {}},
        {"user@example.com", {}},
        {"https://@example.com", {}},
        {"https://user:secret@example.com", {}},
        {"exa mple.com", {}},
        {"example.com:port", {}},
        {"example.com:99999", {}},
        {"[::1]", {}},
        {"example.com\\evil", {}},
        {"example.com/?u=http://x", {}},
        {u"exa\u200bmple\u0000.com"_qs, {}},
    };
    for (const DomainCase &one : cases) {
        CAPTURE(one.typed);
        CHECK(CaptureExclusions::domainFrom(one.typed).value_or(QString()) == one.expected);
    }
}

TEST_CASE("a rule leaves out its domain and every subdomain, and nothing that merely ends alike")
{
    const CaptureExclusions exclusions{.domains = {"example.com", "xn--bcher-kva.de"}};
    CHECK_FALSE(exclusions.allows(tabAt("https://example.com/x")));
    CHECK_FALSE(exclusions.allows(tabAt("https://A.b.EXAMPLE.com.:443/")));
    CHECK_FALSE(exclusions.allows(tabAt("https://mail.example.com/?q=[a|b]")));
    CHECK_FALSE(exclusions.allows(tabAt(u"https://www.bücher.de/"_qs)));
    CHECK(exclusions.allows(tabAt("https://badexample.com/")));
    CHECK(exclusions.allows(tabAt("https://badexample.com/@example.com?q=https://example.com")));
    CHECK(exclusions.allows(tabAt("https://example.com.evil.org/")));
    CHECK(exclusions.allows(tabAt("about:blank")));
    CHECK(exclusions.allows(tabAt("file:///home/example.com")));
}

TEST_CASE("a website is left out however its address is written")
{
    const CaptureExclusions exclusions{.domains = {"bank.test", "xn--bcher-kva.de", u"straße.test"_qs, "127.0.0.1"}};
    const QStringList hidden = {
        "http://me@bank.test", "http://me:pass@word@bank.test:8080/", "http://foo_bar.bank.test",
        "http://-edge-.bank.test", "http://bank.test/?q=a*b", "http://*.bank.test/", "http://bank.test.:80/",
        "http://bank.test..", "http://b%61nk.test", u"http://ｂａｎｋ.test"_qs, u"http://bank。test"_qs,
        "http://bank.test\\@allowed.test", " \thttps://BANK.test\n", u"https://BÜCHER.de"_qs,
        "https://xn--strae-oqa.test", "http://2130706433/", "http://0x7f.1", "view-source:https://bank.test/",
        "about:reader?url=https%3A%2F%2Fbank.test%2Fa",
        "moz-extension://1/wait.html?title=x&uri=https://www.bank.test&y", "blob:https://bank.test/1",
        // No host can be found.
        "https:bank.test", "http:///bank.test", "http://bank .test", "http://bank.test:port/", "http://[::1"};
    for (const QString &address : hidden) {
        CAPTURE(address);
        CHECK(CaptureExclusions().allows(tabAt(address)));
        CHECK_FALSE(exclusions.allows(tabAt(address)));
    }
    for (const char *shown : {"http://bank.test@allowed.test/", "https://mybank.test", "https://[::1]:8080/",
                              "view-source:https://allowed.test/", "about:blank", "https://bank.test.allowed.test"})
        CHECK_MESSAGE(exclusions.allows(tabAt(shown)), shown);
}

TEST_CASE("an excluded browser takes all its tabs along, and a tab without a browser is one of Chrome's")
{
    const CaptureExclusions exclusions{.apps = {{"com.google.Chrome", "Chrome"}}};
    CHECK_FALSE(exclusions.allows(tabAt("https://example.com", "com.google.Chrome")));
    CHECK_FALSE(exclusions.allows(tabAt("about:blank", std::nullopt)));
    CHECK(exclusions.allows(tabAt("https://example.com")));
}

TEST_CASE("stored exclusions come back as they were and are refused as a whole when a part is missing")
{
    const CaptureExclusions exclusions{.apps = {{"org.a", "A"}}, .domains = {"example.com"}};
    CHECK(json::encode(exclusions) == R"({"apps":[{"id":"org.a","name":"A"}],"domains":["example.com"]})");
    CHECK(json::decode<CaptureExclusions>(json::encode(exclusions)) == exclusions);
    CHECK(json::encode(CaptureExclusions()) == R"({"apps":[],"domains":[]})");
    CHECK_THROWS_AS(json::decode<CaptureExclusions>(R"({"apps":[]})"), Failure);
    CHECK_THROWS_AS(json::decode<CaptureExclusions>(R"({"apps":[],"domains":[7]})"), Failure);
}
