// What a recording says of the exchanges that the probe sees.
#include "messages/blotter.h"
#include "messages/recording.h"
#include "messages/recording_reader.h"
#include "probe/output/problem.h"
#include "probe/wire/exchange.h"
#include "probe/wire/exchanges.h"
#include "probe/wire/recorder.h"
#include "probe/wire/tap.h"
#include "tests/system/probe_process.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace
{

using namespace soapwrapper::probe::wire;
using soapwrapper::messages::Blotter;
using soapwrapper::messages::RecordedExchange;
using soapwrapper::messages::ReplyEnd;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

const std::string kRequest = "POST / HTTP/1.1\r\nHost: filer1:8085\r\nContent-Length: 27\r\n\r\n"
                             "<Body><n:listLSU/> </Body>\n";
const std::string kHead =
    "HTTP/1.1 500 Oh\r\nContent-Type:  text/xml; charset=utf-8\r\nContent-Length: 4\r\n\r\n";

// The exchange on a connection that carried these bytes and then ended so.
Exchange exchange_of(const std::string& request, const std::string& reply, const std::string& failure = "")
{
    Exchange result;
    Exchanges exchanges;
    exchanges.give_to([&result](const Exchange& exchange) { result = exchange; });
    observe(nullptr);
    Connection connection;
    connection.number = 1;
    connection.is_tls = true;
    connection.address = "192.0.2.7:8086";
    exchanges.connected(connection, 0);
    if (!request.empty()) exchanges.sent(connection, request);
    if (!reply.empty()) exchanges.received(connection, reply);
    if (!failure.empty()) exchanges.failed(connection, failure);
    exchanges.closed(connection);
    return result;
}

TEST(ProbeRecorder, KeepsWhatARequestAskedAndWhatAnsweredIt)
{
    const RecordedExchange whole = recorded(exchange_of(kRequest, kHead + "<a/>"));
    EXPECT_EQ(whole.url, "https://filer1:8085/");
    EXPECT_TRUE(whole.is_tls);
    EXPECT_EQ(whole.operation, "listLSU");
    EXPECT_EQ(whole.request, "<Body><n:listLSU/> </Body>\n");
    EXPECT_EQ(whole.status, 500);
    EXPECT_EQ(whole.content_type, "text/xml; charset=utf-8");
    EXPECT_EQ(whole.reply, "<a/>");
    EXPECT_EQ(whole.end, ReplyEnd::kWhole);
    EXPECT_THAT(whole.failure, IsEmpty());
}

TEST(ProbeRecorder, KeepsNoLoginOfAUrl)
{
    Exchange exchange;
    exchange.url = "http://user:s3cret@filer1:8085/";
    EXPECT_EQ(recorded(exchange).url, "http://(login)@filer1:8085/");
}

TEST(ProbeRecorder, TellsHowAReplyEndedThatIsNotWhole)
{
    const RecordedExchange cut = recorded(exchange_of(kRequest, kHead + "<a"));
    EXPECT_EQ(cut.end, ReplyEnd::kCut);
    EXPECT_EQ(cut.reply, "<a");
    EXPECT_THAT(cut.failure, HasSubstr("within the reply"));
    EXPECT_EQ(recorded(exchange_of(kRequest, "\xFF\x01 no HTTP")).end, ReplyEnd::kNoHttp);
    EXPECT_EQ(recorded(exchange_of(kRequest, "")).end, ReplyEnd::kNothing);
    EXPECT_EQ(recorded(exchange_of(kRequest, "", "Connection timed out")).end, ReplyEnd::kNothing);
    EXPECT_EQ(recorded(exchange_of(kRequest, "", "Connection reset by peer")).end, ReplyEnd::kReset);
    const RecordedExchange malformed = recorded(exchange_of(
        kRequest, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nxyz\r\n<?xml version=\"1.0\"?>"));
    EXPECT_EQ(malformed.end, ReplyEnd::kCut);
    EXPECT_THAT(malformed.content_type, IsEmpty());
}

TEST(ProbeRecorder, KeepsAConnectionThatCarriedNothing)
{
    const RecordedExchange unconnected = recorded(exchange_of("", "", "Connection refused"));
    EXPECT_EQ(unconnected.end, ReplyEnd::kUnconnected);
    EXPECT_EQ(unconnected.url, "192.0.2.7:8086");
    EXPECT_EQ(unconnected.failure, "Connection refused");
}

TEST(ProbeRecorder, WritesEachExchangeAtOnceAndReplacesAFile)
{
    const TemporaryFolder folder;
    const std::string path = folder.write("recording", "what was there before");
    Blotter blotter;
    Recorder recorder(path, {"program", "library", "now"}, blotter, {});
    for (const std::size_t count : {1U, 2U}) {
        recorder.take(exchange_of(kRequest, kHead + "<a/>"));
        std::ifstream file(path);
        const auto recording = soapwrapper::messages::read_recording(file);
        EXPECT_EQ(recording.head.library, "library");
        ASSERT_THAT(recording.exchanges, SizeIs(count));
        EXPECT_EQ(recording.exchanges.back().number, count);
    }
    EXPECT_FALSE(recorder.problem());
}

} // namespace
