// soapwrapper-probe as its users see it: what it prints, in which form, and with which exit code.
#include "probe_fixture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace
{

using nlohmann::json;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

TEST_F(ProbeTest, DiscoverPrintsThePropertiesAndMarksTheChosenInterface)
{
    service.answer("getServerPropByName",
                   information({row("11;1;1"), row("11;1;2"), "12;0;0;https;https://new", "1;2;3"}));
    const ProcessResult result = probe({"discover", kName});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(result.err, IsEmpty());
    EXPECT_EQ(result.out, "Name              Network_store:filer\n"
                          "Server            Network_store:filer.example.com\n"
                          "Types             SnapVault, Replica\n"
                          "Flags             -3\n"
                          "Most connections  100\n"
                          "Connections       7\n"
                          "Capabilities      0, 31, 32, 2079\n"
                          "Credential types  2, 0, 5\n"
                          "NDMP host         ndmp.example.com\n"
                          "\n"
                          "Interfaces\n"
                          "CHOSEN  VERSION    TYPE   URL\n"
                          "-       11.1.1     http   " +
                              service.url() +
                              "\n"
                              "*       11.1.2     http   " +
                              service.url() +
                              "\n"
                              "-       12.0.0     https  https://new\n"
                              "-       malformed  -      1;2;3\n");
    EXPECT_THAT(service.operations(), ElementsAre("getServerPropByName"));
}

TEST_F(ProbeTest, DiscoverPrintsJson)
{
    service.answer("getServerPropByName", information({row("11;1;1"), row("11;1;2"), "1;2;3"}));
    const ProcessResult result = probe({"discover", kName, "--json"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(result.err, IsEmpty());
    const json expected = {{"schema", 1},
                           {"name", "Network_store:filer"},
                           {"server", "Network_store:filer.example.com"},
                           {"types", {"SnapVault", "Replica"}},
                           {"flags", -3},
                           {"max_connections", 100},
                           {"connections", 7},
                           {"capabilities", {0, 31, 32, 2079}},
                           {"credential_types", {2, 0, 5}},
                           {"ndmp_host", "ndmp.example.com"},
                           {"interfaces",
                            {{{"row", row("11;1;1")},
                              {"well_formed", true},
                              {"version", "11.1.1"},
                              {"type", "http"},
                              {"url", service.url()},
                              {"chosen", false}},
                             {{"row", row("11;1;2")},
                              {"well_formed", true},
                              {"version", "11.1.2"},
                              {"type", "http"},
                              {"url", service.url()},
                              {"chosen", true}},
                             {{"row", "1;2;3"}, {"well_formed", false}, {"chosen", false}}}}};
    EXPECT_EQ(json::parse(result.out), expected);
}

TEST_F(ProbeTest, DiscoverPrintsBareFieldsWithASeparatorBetweenThem)
{
    service.answer("getServerPropByName", information({row("11;1;1"), row("11;1;2")}));
    const ProcessResult result = probe({"discover", kName, "--separator", "\t"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "name\tNetwork_store:filer\n"
                          "server\tNetwork_store:filer.example.com\n"
                          "types\tSnapVault, Replica\n"
                          "flags\t-3\n"
                          "max_connections\t100\n"
                          "connections\t7\n"
                          "capabilities\t0, 31, 32, 2079\n"
                          "credential_types\t2, 0, 5\n"
                          "ndmp_host\tndmp.example.com\n"
                          "interface\t\t11.1.1\thttp\t" +
                              service.url() +
                              "\n"
                              "interface\t*\t11.1.2\thttp\t" +
                              service.url() + "\n");
}

TEST_F(ProbeTest, DiscoverMarksOneOfTwoEqualRows)
{
    service.answer("getServerPropByName", information({row("11;1;2"), row("11;1;2")}));
    const json interfaces = json::parse(probe({"discover", kName, "--json"}).out).at("interfaces");
    ASSERT_EQ(interfaces.size(), 2U);
    EXPECT_EQ(interfaces[0].at("chosen"), true);
    EXPECT_EQ(interfaces[1].at("chosen"), false);
}

TEST_F(ProbeTest, DiscoverMarksAnInterfaceWhoseUrlHoldsALogin)
{
    service.answer("getServerPropByName",
                   information({"11;1;1;http;http://u:p@filer", "11;1;2;http;http://u:p@filer"}));
    const json interfaces = json::parse(probe({"discover", kName, "--json"}).out).at("interfaces");
    ASSERT_EQ(interfaces.size(), 2U);
    EXPECT_EQ(interfaces[0].at("chosen"), false);
    EXPECT_EQ(interfaces[1].at("chosen"), true);
}

TEST_F(ProbeTest, DiscoverMarksNothingWhereEveryRowIsMalformed)
{
    service.answer("getServerPropByName", information({"11;1;2;http"}));
    const ProcessResult result = probe({"discover", kName});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(result.out,
                HasSubstr("CHOSEN  VERSION    TYPE  URL\n-       malformed  -     11;1;2;http\n"));
}

TEST_F(ProbeTest, DiscoverShowsNoLoginOfAnOfferedUrl)
{
    service.answer("getServerPropByName", information({"11;1;1;http;http://user:s3cret@filer:8085",
                                                       row("11;1;2"), "11;1;http://user:s3cret@filer"}));
    for (const std::vector<std::string>& form :
         std::vector<std::vector<std::string>>{{}, {"--json"}, {"--separator", "|"}}) {
        std::vector<std::string> words = {"discover", kName};
        words.insert(words.end(), form.begin(), form.end());
        const ProcessResult result = probe(words);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_THAT(result.out, AllOf(HasSubstr("http://(login)@filer:8085"),
                                      HasSubstr("11;1;http://(login)@filer"), Not(HasSubstr("s3cret"))));
        EXPECT_THAT(result.err, Not(HasSubstr("s3cret")));
    }
}

TEST_F(ProbeTest, DiscoverSaysSoWhereNoInterfaceIsOffered)
{
    service.answer("getServerPropByName", information({}));
    const ProcessResult result = probe({"discover", kName});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(result.out, HasSubstr("\n\nNo interfaces offered\n"));
}

TEST_F(ProbeTest, DiscoverShowsWhatIsOfferedEvenIfNothingOfItWillDo)
{
    service.answer("getServerPropByName", information({row("11;2;0")}));
    const ProcessResult result = probe({"discover", kName});
    EXPECT_EQ(result.exit_code, 4);
    EXPECT_THAT(result.out, AllOf(HasSubstr("Server            Network_store:filer.example.com\n"),
                                  HasSubstr("\nVERSION  TYPE  URL\n11.2.0   http  " + service.url() + "\n")));
    EXPECT_EQ(result.err,
              "STS_EVERSION(2060008): the service offers no interface that can be used; the highest that the "
              "library speaks is 11.1.2\n"
              "    at " +
                  service.url() + "\n    Could not find a compatible plugin version\n");
}

TEST_F(ProbeTest, DiscoverPutsTheErrorBesideTheJsonOfWhatIsOffered)
{
    service.answer("getServerPropByName", information({row("11;2;0")}));
    const ProcessResult result = probe({"discover", kName, "--json"});
    EXPECT_EQ(result.exit_code, 4);
    const json document = json::parse(result.out);
    EXPECT_EQ(document.at("server"), "Network_store:filer.example.com");
    EXPECT_EQ(document.at("interfaces").at(0).count("chosen"), 0U);
    EXPECT_EQ(document.at("error").at("name"), "STS_EVERSION");
}

TEST_F(ProbeTest, DiscoverCleansWhatTheServiceSays)
{
    service.answer("getServerPropByName",
                   information({"11;1;2;http;http://&#27;x"}, "a&#27;[31m\xC2\x9B&#9;b\xFF"));
    const ProcessResult text = probe({"discover", kName});
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_THAT(text.out, AllOf(HasSubstr("Server            a\xEF\xBF\xBD[31m\xEF\xBF\xBD b"),
                                HasSubstr("http://\xEF\xBF\xBDx\n"), Not(HasSubstr("\x1B")),
                                Not(HasSubstr("\xC2\x9B")), Not(HasSubstr("\xFF"))));
    const std::string server = json::parse(probe({"discover", kName, "--json"}).out).at("server");
    EXPECT_THAT(server, StartsWith("a\xEF\xBF\xBD[31m\xEF\xBF\xBD b"));
}

TEST_F(ProbeTest, DiscoverIsBoundToTheRoomOfTheRecord)
{
    service.answer("getServerPropByName", information({row("11;1;2")}, std::string(5000, 'n')));
    const json document = json::parse(probe({"discover", kName, "--json"}).out);
    EXPECT_EQ(document.at("server"), std::string(511, 'n'));
}

TEST_F(ProbeTest, LogPrintsTheRunningRecordWithItsLevel)
{
    service.answer("getServerPropByName", information({row("11;1;2")}));
    for (const char* level : {"record", "3", "anomaly", "2"}) {
        const ProcessResult result = probe({"discover", kName, "--log", level});
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_THAT(result.err,
                    AllOf(StartsWith("[3 record] stspi_get_server_prop_byname: enter\n"),
                          HasSubstr("[3 record] stspi_get_server_prop_byname: SOAP return code = 0\n"),
                          HasSubstr("[3 record] stspi_get_server_prop_byname: STS_EOK\n")));
        EXPECT_THAT(result.out, Not(HasSubstr("[3 record]")));
    }
}

TEST_F(ProbeTest, LogPrintsFailuresAloneAtTheirLevel)
{
    service.refuse("getServerPropByName", "first\nsecond", 2060005);
    for (const char* level : {"failure", "4"}) {
        const ProcessResult result = probe({"--log", level, "discover", kName});
        EXPECT_EQ(result.exit_code, 4);
        EXPECT_THAT(result.err, AllOf(StartsWith("[4 failure] SOAP"), HasSubstr("\n            second\""),
                                      HasSubstr("HANDLE_SOAP_FAULT: 2060005"), Not(HasSubstr("[3"))));
    }
}

TEST_F(ProbeTest, LogIsSilentUnlessAskedFor)
{
    answer_all();
    const ProcessResult result = probe({"server", kName}, {{"SOAPWRAPPER_CREDENTIAL", "secret"}});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(result.err, IsEmpty());
}

TEST_F(ProbeTest, UsageIsRefusedWithItsOwnExitCode)
{
    const std::vector<std::vector<std::string>> mistakes = {{},
                                                            {"frobnicate", kName},
                                                            {"discover"},
                                                            {"discover", kName, "surplus"},
                                                            {"discover", kName, "--log", "5"},
                                                            {"discover", kName, "--log", "loud"},
                                                            {"discover", kName, "--wrong"},
                                                            {"discover", kName, "--json", "--separator", ","},
                                                            {"server", kName, "--credential", "secret"}};
    for (const auto& mistake : mistakes) {
        const ProcessResult result = probe(mistake);
        EXPECT_EQ(result.exit_code, 2) << result.err;
        EXPECT_THAT(result.err, HasSubstr("--help")) << ::testing::PrintToString(mistake);
        EXPECT_THAT(result.out, IsEmpty());
    }
    EXPECT_THAT(service.operations(), IsEmpty());
}

TEST_F(ProbeTest, HelpOfEachCommandHoldsAnExample)
{
    for (const std::string command : {"discover", "server"}) {
        const ProcessResult result = run_process(PROBE_PROGRAM, {command, "--help"});
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_THAT(result.out, HasSubstr("Example:\n  soapwrapper-probe " + command + " "));
    }
    EXPECT_THAT(run_process(PROBE_PROGRAM, {"--help"}).out,
                AllOf(HasSubstr("discover"), HasSubstr("server")));
}

TEST_F(ProbeTest, VersionIsTheProjects)
{
    const ProcessResult result = run_process(PROBE_PROGRAM, {"--version"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_THAT(result.out, StartsWith("soapwrapper-probe 9.1.0.1\n"));
}

TEST_F(ProbeTest, OutputThatCannotBeWrittenIsAnError)
{
    service.answer("getServerPropByName", information({row("11;1;2")}));
    const ProcessResult result = probe({"discover", kName}, {}, "/dev/full");
    EXPECT_EQ(result.exit_code, 4);
    EXPECT_EQ(result.err, "output: it could not be written\n    No space left on device\n");
}

} // namespace
