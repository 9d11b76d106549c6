// The parts of the probe's check: the configuration read as the library does, notes, interfaces, a library
// that hangs.
#include "probe/check/certificate.h"
#include "probe/check/check_report.h"
#include "probe/check/configuration_check.h"
#include "probe/check/interface_check.h"
#include "probe/check/nearest_key.h"
#include "probe/check/service_url.h"
#include "probe/library/configuration_file.h"
#include "probe/library/library_trial.h"
#include "probe/library/release_note.h"
#include "probe/output/problem.h"
#include "service/channel_settings.h"
#include "service/endpoint.h"
#include "service/tls_context.h"
#include "tests/kit/authority.h"
#include "tests/unit/configuration_fixture.h"

#include <nlohmann/json.hpp>
#include <openssl/ssl.h>

#include <sstream>

#include "soapwrapperH.h"

using nlohmann::ordered_json;
using namespace soapwrapper::probe;
using testing::HasSubstr;
using testing::Not;

namespace
{

const char* const kKeys[] = {"tls_ca_file",
                             "tls_min_version",
                             "require_tls",
                             "connect_timeout",
                             "reply_timeout",
                             "text_encoding",
                             "start_snapdiff_retry_interval",
                             "start_snapdiff_max_wait",
                             "filer1",
                             "",
                             "a b",
                             "FILER1",
                             "#x",
                             "b"};

std::string long_line(std::size_t length)
{
    return "filer1 = " + std::string(length, 'u') + "\n";
}

const std::string kFiles[] = {
    "",
    "\n\n",
    "filer1 = http://a\nfiler1 = http://b\n",
    "  f i l e r 1\t=\vhttp://a b\r\n",
    "# filer1 = http://a\n #filer1 = x\nfiler1",
    "=http://a\nfiler1==x=\nb=",
    "FiLeR1 = http://a\nrequire_TLS = YES\n",
    std::string("fil\0er1 = a\nfiler1 = b\0c\n", 25),
    std::string("filer1 = b\0\n\0filer1 = c\n", 24),
    "require_tls = \"yes\"\n",
    "require_tls = 1\ntls_min_version = 1.2\ntls_min_version = 1.1\n",
    "require_tls = maybe\ntls_min_version = 1.1\n",
    "tls_min_version =\n",
    "tls_min_version = 1.2\n",
    "tls_min_version = 1.3\n",
    "tls_ca_file = absent.pem\n",
    "tls_ca_file =\n",
    "tls_ca_file = good.pem\nrequire_tls = no\n",
    "tls_ca_file = go od.pem\n",
    "tls_ca_file = ./\n",
    "tls_ca_file = text.pem\n",
    "tls_ca_file = half.pem\n",
    "connect_timeout = 10\nreply_timeout = 0x10\n",
    "connect_timeout = 010\nreply_timeout = -5\n",
    "connect_timeout =\nreply_timeout = 2147484\n",
    "connect_timeout = 10s\nreply_timeout = 2147483\n",
    "start_snapdiff_retry_interval = 99999999999\nstart_snapdiff_max_wait = 99999999999999999999999\n",
    "start_snapdiff_retry_interval =\nstart_snapdiff_max_wait = 0x\n",
    "text_encoding = utf-8\n",
    "text_encoding = UTF8\n",
    long_line(500),
    long_line(505),
    long_line(1010) + "b = 1\n",
    long_line(1013) + "b = 1\n",
    long_line(1014) + "b = 1\n",
    long_line(1015) + "b = 1\n",
    "filer1 = " + std::string(1014, ' ') + "b = 2\nb = 1\n",
    "x" + std::string(1022, 'y') + "require_tls = yes\n",
};

class ProbeConfiguration : public Configuration
{
  protected:
    ProbeConfiguration()
    {
        const kit::Authority authority;
        put("good.pem", authority.certificate_pem());
        put("text.pem", "no certificate\n");
        put("half.pem", authority.certificate_pem() + "-----BEGIN CERTIFICATE-----\nMIIB\n");
    }
    ~ProbeConfiguration() override
    {
        std::filesystem::remove_all(file());
        soapwrapper::read_channel_settings();
    }

    void put(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder_.path() / name, std::ios::binary) << text;
    }

    static bool is_good_file(const ConfigurationFile& file)
    {
        const auto value = file.setting("tls_ca_file");
        return !value || read_authorities_file(ca_path(*value, pluginPath)).fault.empty();
    }

    // The oldest version of TLS that the library's calls speak.
    static int oldest_tls_of_the_library()
    {
        soap* const context = soap_new();
        EXPECT_EQ(soapwrapper::share_tls_context(context), SOAP_OK);
        const auto oldest = SSL_CTX_get_min_proto_version(context->ctx);
        soap_destroy(context);
        soap_end(context);
        soap_free(context);
        return static_cast<int>(oldest);
    }

    // What the check says of a file with these lines.
    ordered_json findings(const std::string& lines)
    {
        write(lines);
        std::ostringstream stream;
        Output output(stream, Format::kJson, "");
        CheckReport report(output, false);
        report.begin_group("Configuration");
        check_configuration(pluginPath, {}, report);
        return output.document().at("checks");
    }
};

TEST_F(ProbeConfiguration, HasTheKeysAndValuesThatTheLibraryReads)
{
    for (const std::string& content : kFiles) {
        SCOPED_TRACE(testing::PrintToString(content));
        write(content);
        const ConfigurationFile read(content);
        for (const char* key : kKeys) {
            EXPECT_EQ(read.setting(key), setting(key)) << key;
            EXPECT_EQ(read.url(key), url(key)) << key;
            bool flag = false;
            const bool is_flag = soapwrapper::get_conf_setting_as_bool(nullptr, key, flag);
            EXPECT_EQ(truth_of(read.setting(key).value_or("?")),
                      is_flag ? std::optional(flag) : std::nullopt);
            int number = 0;
            const bool is_number = soapwrapper::get_conf_setting_as_int(nullptr, key, number);
            EXPECT_EQ(number_of(read.setting(key).value_or("?")),
                      is_number ? std::optional(number) : std::nullopt);
        }
    }
}

TEST_F(ProbeConfiguration, IsOfTheChannelWhatTheLibraryMakesOfIt)
{
    for (const std::string& content : kFiles) {
        SCOPED_TRACE(testing::PrintToString(content));
        write(content);
        soapwrapper::read_channel_settings();
        const soapwrapper::ChannelSettings& expected = soapwrapper::channel_settings();
        const ConfigurationFile read(content);
        const ChannelRules rules = channel_rules(read, is_good_file(read));
        EXPECT_STREQ(rules.unusable, expected.unusable);
        EXPECT_EQ(rules.require_tls, expected.require_tls);
        EXPECT_EQ(rules.connect_timeout, expected.connect_timeout);
        EXPECT_EQ(rules.reply_timeout, expected.reply_timeout);
        EXPECT_EQ(rules.texts_are_utf8, expected.texts_are_utf8);
        EXPECT_EQ(rules.oldest_tls, oldest_tls_of_the_library());
    }
}

TEST_F(ProbeConfiguration, UrlsLeadWhereTheLibraryGoes)
{
    soap* const context = soap_new();
    for (const char* url : {"http://a",
                            "https://a:8086",
                            "HTTPS://a:1",
                            "https://a/path",
                            "https://a:77/p",
                            "http://",
                            "http:///x",
                            "https://:80",
                            "http:a",
                            "ftp://a",
                            "",
                            "a",
                            "http://[::1]:8085/",
                            "https://[fe80::1]",
                            "http://u@h:5",
                            "http://u:p@h:5/x",
                            "http://h/x@y",
                            "http://@h",
                            "http://:@h",
                            "http://a b",
                            "http://a\x7f",
                            "http://a?b:9",
                            "http://a:",
                            "http://a:x",
                            "https://a:99999",
                            "http://[",
                            "http://[]",
                            "http://[::1"}) {
        const bool callable = soapwrapper::is_service_url(context, url);
        const ServiceUrl parsed = parse_url(url);
        EXPECT_EQ(parsed.is_callable(), callable) << url;
        if (!callable) continue;
        EXPECT_EQ(parsed.host, context->host) << url;
        EXPECT_EQ(parsed.port, context->port) << url;
        EXPECT_EQ(parsed.https, soapwrapper::is_https(url)) << url;
    }
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
}

struct Finding {
    const char* lines;
    std::size_t which; // of the findings behind that on the file itself
    const char* result;
    const char* text;
    const char* advice;
};

TEST_F(ProbeConfiguration, IsJudgedLineByLine)
{
    const Finding findings_of[] = {
        {"# a comment\n\nfiler1 = https://a:8086", 0, "ok", "filer1 = https://a:8086: the service of filer1",
         ""},
        {"filer1 = http://a", 0, "warning", "the login goes in the clear", "https://"},
        {"require_tls = yes\nfiler1 = http://a", 1, "wrong", "require_tls forbids a plain connection",
         "https://"},
        {"filer1 = HTTPS://a", 0, "warning", "calls it without TLS", "small letters"},
        {"filer1 = a:8086", 0, "wrong", "does not begin with http:// or https://", "write http://"},
        {"filer1 = https://:8086", 0, "wrong", "names no host", "the host"},
        {"filer1 = \"https://a\"", 0, "wrong", "does not begin with", "without quotes"},
        {"filer1 = https://us er:pass@a", 0, "ok", "filer1 = https://(login)@a:", ""},
        {"filer1 = https://a b", 1, "warning", "white space within the URL was dropped", "without"},
        {"Network_x:filer1 = https://a", 1, "warning", "without the prefix", "write filer1"},
        {"requre-tls = yes", 0, "wrong", "no such setting", "did you mean require_tls?"},
        {"tlscafile = x", 0, "wrong", "no such setting", "did you mean tls_ca_file?"},
        {"password = topsecret", 0, "wrong", "password = (hidden)", ""},
        {"https://u:topsecret@filer1:8086/?a=1", 0, "wrong",
         "(a URL without a server's name ahead of it): no server is called there", "the server's name"},
        {"https://u:topsecret@filer1/?a=http://b", 0, "wrong",
         "(a URL without a server's name ahead of it): ", "the server's name"},
        {"https://u:tops=topsecret@filer1", 0, "wrong",
         "(a URL without a server's name ahead of it): ", "the server's name"},
        {"u:topsecret@filer1/?a=1", 0, "wrong",
         "(a URL without a server's name ahead of it): ", "the server's name"},
        {"https://u:topsecret@filer1/?a=1\nhttps://u:topsecret@filer1/?a=2", 1, "warning",
         "(a URL without a server's name ahead of it) comes again: line 1 counts", "take one"},
        {"filer1 = topsecret//topsecret@a", 0, "wrong", "filer1 = (login)@a:", "write http://"},
        {"tls_ca_file = https://topsecret@a", 0, "wrong", "https://(login)@a: it cannot be read", "PEM file"},
        {"just text", 0, "warning", "without a \"=\" it means nothing", "KEY = VALUE"},
        {" = x", 0, "warning", "nothing stands ahead of the \"=\"", "KEY = VALUE"},
        {"reply_timeout = 5\nREPLY_TIMEOUT = 6", 1, "warning", "REPLY_TIMEOUT comes again: line 1 counts",
         "take one"},
        {"reply_timeout = 5", 0, "ok", "the limit is 5 seconds", ""},
        {"reply_timeout = 0", 0, "ok", "there is no limit", ""},
        {"reply_timeout = 5s", 0, "warning", "there is no limit", "whole number"},
        {"reply_timeout = 5 # seconds", 0, "warning", "there is no limit",
         "a comment needs a line of its own"},
        {"connect_timeout = 2147484", 0, "warning", "there is no limit", "whole number"},
        {"connect_timeout =", 0, "warning", "there is no limit", "whole number"},
        {"text_encoding = UTF-8", 0, "ok", "as UTF-8", ""},
        {"text_encoding = UTF-16", 0, "warning", "exchanged as Latin-1", "UTF-8 or Latin-1"},
        {"tls_min_version = 1.3", 0, "ok", "nothing older than TLS 1.3", ""},
        {"tls_min_version = 1.1", 0, "wrong", "not a version that is known", "1.2 or 1.3"},
        {"tls_min_version = 1.1", 1, "wrong", "tls_min_version cannot be followed: the library sends nothing",
         "restart"},
        {"require_tls = maybe", 0, "wrong", "neither yes nor no", "write yes"},
        {"require_tls = 'yes'", 0, "wrong", "neither yes nor no", "without quotes"},
        {"require_tls = no", 0, "ok", "plain connections are made", ""},
        {"require_tls = yes", 0, "warning", "no certificate is checked", "tls_ca_file"},
        {"tls_ca_file = good.pem\nrequire_tls = yes", 0, "warning", "1 certificate, valid until", "in time"},
        {"tls_ca_file = old.pem\nrequire_tls = yes", 0, "warning", "has expired on", "replace"},
        {"tls_ca_file = absent.pem", 0, "wrong", "absent.pem: it cannot be read: No such file", "PEM file"},
        {"tls_ca_file = a file.pem", 0, "wrong", "afile.pem", "without blanks"},
        {"tls_ca_file = text.pem", 0, "wrong", "it holds no certificate", "PEM file"},
        {"tls_ca_file = half.pem", 0, "wrong", "it is broken behind 1 certificates", "PEM file"},
        {"tls_ca_file = .", 0, "wrong", "it is not a regular file", "PEM file"},
        {"tls_ca_file = http://a", 1, "wrong", "looks like the URL of a server", "another name"},
        {"start_snapdiff_retry_interval = 0", 0, "warning", "without an end", "1 or more"},
        {"start_snapdiff_retry_interval =", 0, "warning", "without an end", "1 or more"},
        {"start_snapdiff_retry_interval = -1", 0, "warning", "30 holds", "1 or more"},
        {"start_snapdiff_retry_interval = x", 0, "warning", "30 holds", "whole number"},
        {"start_snapdiff_max_wait = x", 0, "warning", "120 holds", "whole number"},
        {"start_snapdiff_max_wait = -1", 0, "warning", "no difference is started", "0 or more"},
        {"start_snapdiff_max_wait = 99999999999", 0, "warning", "1215752191 is taken", "smaller"},
        {"start_snapdiff_max_wait = 60", 0, "ok", "the longest pause at a busy filer is 60 seconds", ""},
    };
    put("old.pem", kit::self_signed(kit::Leaf("old").expired()).certificate_pem());
    for (const Finding& expected : findings_of) {
        SCOPED_TRACE(expected.lines);
        const ordered_json all = findings(expected.lines);
        EXPECT_THAT(all.dump(), Not(HasSubstr("topsecret")));
        ASSERT_GT(all.size(), expected.which + 1) << all;
        const ordered_json& found = all.at(expected.which + 1);
        EXPECT_EQ(found.at("result"), expected.result) << found;
        EXPECT_THAT(std::string(found.at("text")), HasSubstr(expected.text));
        EXPECT_THAT(found.value("advice", ""), HasSubstr(expected.advice));
        EXPECT_EQ(found.contains("advice"), *expected.advice != '\0' || found.at("result") == "wrong")
            << found;
    }
}

TEST_F(ProbeConfiguration, ThatIsNoFileIsSaidToBe)
{
    EXPECT_EQ(findings("")[0].at("result"), "ok");
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    ordered_json found = findings("")[0];
    EXPECT_THAT(std::string(found.at("text")), HasSubstr("it is not a regular file"));
    EXPECT_EQ(found.at("advice"), "put a regular file there, or nothing");
    std::filesystem::remove(file());
    std::filesystem::create_symlink("/nowhere/at/all", file());
    EXPECT_THAT(std::string(findings("")[0].at("text")), HasSubstr("there is none, and none is needed"));
    std::filesystem::remove(file());
    found = findings(std::string((1 << 20) + 1, '\n'))[0];
    EXPECT_THAT(std::string(found.at("text")), HasSubstr("it is larger than 1 MiB"));
    EXPECT_EQ(found.at("advice"), "shorten it: the check reads no more than 1 MiB");
    std::filesystem::remove(file());
    std::filesystem::create_symlink(file(), file()); // a circle
    EXPECT_THAT(std::string(findings("")[0].at("advice")),
                HasSubstr("let the backup product's user read it"));
}

TEST_F(ProbeConfiguration, ThatIsLongerThanTheLibraryReadsAtOnceIsSaidToBeSplit)
{
    const ordered_json all = findings("filer1 = https://" + std::string(1100, 'a') + "\n");
    EXPECT_THAT(std::string(all.at(1).at("text")), HasSubstr("longer than 1023 characters"));
    EXPECT_THAT(std::string(all.at(2).at("text")), HasSubstr("the URL is cut after 511 characters"));
    EXPECT_THAT(std::string(all.at(3).at("text")), HasSubstr("without a \"=\""));
    EXPECT_EQ(all.at(3).at("subject"), "line 1");
}

TEST(NearestKey, IsFoundThroughAFewSlipsOnly)
{
    const std::vector<std::string> keys = {"tls_ca_file", "require_tls", "reply_timeout"};
    EXPECT_EQ(nearest_key("REQUIRE-TLS", keys), "require_tls");
    EXPECT_EQ(nearest_key("requiretls", keys), "require_tls");
    EXPECT_EQ(nearest_key("repli_timeot", keys), "reply_timeout");
    EXPECT_EQ(nearest_key("filer1", keys), "");
    EXPECT_EQ(nearest_key("", keys), "");
    EXPECT_EQ(nearest_key(std::string(100000, 'r'), keys), "");
}

std::string note(const std::string& owner, std::uint32_t type, const std::string& text)
{
    const std::uint32_t head[] = {static_cast<std::uint32_t>(owner.size()),
                                  static_cast<std::uint32_t>(text.size()), type};
    std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
    for (const std::string& part : {owner, text}) {
        bytes += part;
        bytes.resize((bytes.size() + 3) / 4 * 4);
    }
    return bytes;
}

constexpr std::uint32_t kPackage = 0xcafe1a7e;
const std::string kOwner("FDO", 4);

// From room of its exact size, so that a read behind its end is seen.
std::optional<ReleaseNote> find_in(const std::string& bytes)
{
    const std::vector<char> exact(bytes.begin(), bytes.end());
    return find_release_note(exact.data(), exact.size(), 4);
}

TEST(ReleaseNote, IsFoundAmongOthers)
{
    const std::string metadata = R"({"name":"soapwrapper","version":"1","gsoap":"2","openssl":"3"})";
    const auto found = find_in(note(std::string("GNU", 4), 3, "12345") + note(kOwner, 1, "{}") +
                               note(kOwner, kPackage, metadata));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "soapwrapper");
    EXPECT_EQ(found->version, "1");
    EXPECT_EQ(found->gsoap, "2");
    EXPECT_EQ(found->openssl, "3");
}

TEST(ReleaseNote, ThatIsDamagedIsNone)
{
    const std::string good = note(kOwner, kPackage, R"({"name":"n"})");
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(find_in(good.substr(0, size))) << size;
    for (const char* metadata : {"", "[]", "x", "{\"name\":", "1"}) {
        EXPECT_FALSE(find_in(note(kOwner, kPackage, metadata))) << metadata;
    }
    const auto odd = find_in(note(kOwner, kPackage, R"({"name":5,"version":"\u001b[1m"})"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->name, "");
    EXPECT_EQ(odd->version, "\xEF\xBF\xBD[1m");
    std::string huge = good;
    huge.replace(0, 8, std::string(8, '\xFF'));
    EXPECT_FALSE(find_in(huge));
}

std::vector<std::string> interface_findings(std::initializer_list<const char*> rows, std::size_t chosen,
                                            const std::optional<std::string>& own_url = {})
{
    const auto info = std::make_unique<sts_server_info_v8_t>();
    std::size_t count = 0;
    for (const char* row : rows) std::strcpy(info->requiredInterface[count++], row);
    auto offers = offered_interfaces(*info, "");
    if (chosen < offers.size()) offers[chosen].chosen = true;
    std::ostringstream stream;
    Output output(stream, Format::kJson, "");
    CheckReport report(output, false);
    check_interfaces(offers, own_url, report);
    std::vector<std::string> found;
    for (const auto& check : output.document().at("checks")) {
        found.push_back(std::string(check.at("result")) + " " + std::string(check.at("text")));
    }
    return found;
}

TEST(ProbeInterfaces, AreExplainedOneByOne)
{
    EXPECT_THAT(
        interface_findings({"11;1;2;https;https://a", "11;1;2;http;http://a", "11;1;1;https;https://a",
                            "11;1;3;https;https://a", "11;1;2;https", "11;1;2;https;https://b"},
                           0),
        testing::ElementsAre(
            "ok 11.1.2 https https://a: chosen",
            "info 11.1.2 http http://a: not chosen, https is offered for the same version",
            "info 11.1.1 https https://a: not chosen, an older version",
            "info 11.1.3 https https://a: not chosen, newer than 11.1.2, the highest that the library speaks",
            "warning 11;1;2;https: malformed, it does not have five values",
            "info 11.1.2 https https://b: not chosen, the same as the one above"));
    EXPECT_THAT(interface_findings({"11;1;2;http;http://a"}, 0),
                testing::ElementsAre("warning 11.1.2 http http://a: chosen; the login goes in the clear"));
    EXPECT_THAT(interface_findings({"11;1;2;https;"}, 0),
                testing::ElementsAre(HasSubstr("warning 11.1.2 https : chosen, but without a URL")));
    EXPECT_THAT(
        interface_findings({"11;1;2;https;a"}, 0),
        testing::ElementsAre(HasSubstr("wrong 11.1.2 https a: chosen, but its URL cannot be called")));
    EXPECT_THAT(interface_findings({"0;0;0;https;https://a"}, 9),
                testing::ElementsAre("info 0.0.0 https https://a: not chosen, it has no version"));
    EXPECT_THAT(interface_findings({}, 9), testing::ElementsAre(HasSubstr("warning the service names none")));
}

TEST(ProbeInterfaces, AreNotUsedWhereTheConfigurationHasAUrlOfItsOwn)
{
    const auto chosen = [](const char* row, const char* own_url) {
        return interface_findings({row}, 0, own_url).front();
    };
    EXPECT_EQ(
        chosen("11;1;2;https;https://a", "http://b"),
        "warning 11.1.2 https https://a: chosen, but soapwrapper.conf's URL is used instead, without TLS");
    EXPECT_EQ(chosen("11;1;2;https;https://a", "HTTPS://b"), "ok 11.1.2 https https://a: chosen");
    EXPECT_EQ(chosen("11;1;2;http;http://a", "http://b"),
              "warning 11.1.2 http http://a: chosen; the login goes in the clear");
}

TEST(LibraryTrial, EndsALibraryThatDoesNotComeBack)
{
    LibraryPlaces places;
    places.library = FAKE_PLUGIN_THAT_HANGS;
    const auto trouble = try_library(places, std::chrono::seconds(3));
    ASSERT_TRUE(trouble);
    EXPECT_EQ(trouble->code(), ExitCode::kLibrary);
    EXPECT_EQ(trouble->meaning(), "the library did not come back within 3 seconds in stspi_init");
    EXPECT_EQ(trouble->detail(), FAKE_PLUGIN_THAT_HANGS);
}

} // namespace
