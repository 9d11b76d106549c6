// What the probe makes of the bytes that connections carry.
#include "messages/blotter.h"
#include "probe/wire/exchanges.h"
#include "probe/wire/http_message.h"
#include "probe/wire/tap.h"
#include "probe/wire/trace_text.h"
#include "probe/wire/unpacking.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

using namespace soapwrapper::probe::wire;
using soapwrapper::messages::Blotter;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

constexpr char kRequest[] = "POST /path HTTP/1.1\r\nHost: filer1:8085\r\nContent-Length: 57\r\n\r\n"
                            "<e:Envelope><e:Body><n:askMe/></e:Body></e:Envelope> end ";
constexpr char kReply[] = "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n<reply>";
constexpr char kChunked[] = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                            "3;name=value\r\n<re\r\n04\r\nply>\r\n0\r\nTrailer: x\r\n\r\n";
constexpr char kToEnd[] = "HTTP/1.0 200 OK\r\n\r\n<reply>";

std::string packed(const std::string& text, int window)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window, 8, Z_DEFAULT_STRATEGY);
    std::string result(deflateBound(&stream, text.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(result.data());
    stream.avail_out = static_cast<uInt>(result.size());
    deflate(&stream, Z_FINISH);
    result.resize(stream.total_out);
    deflateEnd(&stream);
    return result;
}

std::string packed_reply(const std::string& coding, const std::string& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Encoding: " + coding +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

Connection connection_number(std::uint64_t number)
{
    Connection connection;
    connection.number = number;
    connection.host = "filer1";
    connection.address = "192.0.2.7:8085";
    connection.begun = std::chrono::system_clock::now();
    connection.since = std::chrono::steady_clock::now();
    return connection;
}

class ProbeExchanges : public testing::Test
{
  protected:
    ProbeExchanges()
    {
        exchanges_.give_to([this](const Exchange& exchange) { given_.push_back(exchange); });
        observe(nullptr);
        exchanges_.connected(connection_, 0);
    }

    const Connection connection_ = connection_number(1);
    std::vector<Exchange> given_;
    Exchanges exchanges_;
};

TEST(ProbeHttpMessage, IsTheSameWhereverItsBytesWereCut)
{
    for (const std::string_view bytes : {kReply, kChunked, kToEnd}) {
        for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
            HttpMessage message(HttpMessage::Kind::kReply);
            EXPECT_EQ(message.take(bytes.substr(0, cut)), cut);
            EXPECT_EQ(message.take(bytes.substr(cut)), bytes.size() - cut);
            message.end();
            EXPECT_TRUE(message.is_whole()) << cut;
            EXPECT_EQ(message.body(), "<reply>") << cut;
            EXPECT_EQ(message.status(), 200) << cut;
            EXPECT_EQ(message.note(), "") << cut;
        }
    }
}

TEST(ProbeHttpMessage, LeavesAloneWhatFollowsIt)
{
    for (const std::string bytes : {kReply, kChunked}) {
        HttpMessage message(HttpMessage::Kind::kReply);
        EXPECT_EQ(message.take(bytes + "HTTP/1.1 500"), bytes.size());
        EXPECT_TRUE(message.is_whole());
    }
}

TEST(ProbeHttpMessage, IsNotWholeAsLongAsABodyToTheEndOfTheConnectionGoesOn)
{
    HttpMessage message(HttpMessage::Kind::kReply);
    message.take(kToEnd);
    EXPECT_FALSE(message.is_whole());
    message.end();
    EXPECT_TRUE(message.is_whole());
}

TEST(ProbeHttpMessage, IsNotWholeIfItsConnectionEndsWithinIt)
{
    for (const std::string_view bytes : {kReply, kChunked}) {
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            HttpMessage message(HttpMessage::Kind::kReply);
            message.take(bytes.substr(0, size));
            message.end();
            EXPECT_FALSE(message.is_whole()) << size;
        }
    }
}

TEST(ProbeHttpMessage, TakesAFinalReplyBehindInterimOnes)
{
    HttpMessage message(HttpMessage::Kind::kReply);
    message.take(std::string("HTTP/1.1 100 Continue\r\nContent-Length: 3\r\n\r\n") + kReply);
    EXPECT_TRUE(message.is_whole());
    EXPECT_EQ(message.status(), 200);
    EXPECT_EQ(message.body(), "<reply>");
    EXPECT_THAT(message.head(), StartsWith("HTTP/1.1 100 Continue"));
}

TEST(ProbeHttpMessage, KeepsWhatIsNoHttpAsItCame)
{
    for (const std::string& bytes : {std::string("\x16\x03\x01\0 garbage", 12), std::string("220 ready\r\n"),
                                     std::string("\r\n\n220 \n\n"), std::string("HTT")}) {
        HttpMessage message(HttpMessage::Kind::kReply);
        message.take(bytes);
        message.end();
        EXPECT_FALSE(message.is_whole());
        EXPECT_EQ(message.status(), 0);
        EXPECT_EQ(message.head() + message.body(), bytes);
        EXPECT_THAT(message.note(), testing::AnyOf("not HTTP", "cut within its head"));
    }
}

TEST(ProbeHttpMessage, KeepsBrokenChunksAsTheyCame)
{
    const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (const std::string size : {"x", "", "-1", "11111111111111111", "3 3"}) {
        HttpMessage message(HttpMessage::Kind::kReply);
        message.take(head + size + "\r\nabc\r\n");
        EXPECT_EQ(message.note(), "its chunks are broken") << size;
        EXPECT_THAT(message.body(), EndsWith("abc\r\n"));
    }
    HttpMessage longer(HttpMessage::Kind::kReply);
    longer.take(head + "3\r\nabcd\r\n0\r\n\r\n");
    EXPECT_EQ(longer.note(), "its chunks are broken");
    HttpMessage endless(HttpMessage::Kind::kReply);
    endless.take(head + std::string(100000, '1'));
    EXPECT_EQ(endless.note(), "its chunks are broken");
}

TEST(ProbeHttpMessage, KeepsNoMoreThanItsLimitsAndCountsTheRest)
{
    HttpMessage head(HttpMessage::Kind::kReply);
    head.take("HTTP/1.1 200 OK\r\nX: ");
    for (int i = 0; i < 100; ++i) head.take(std::string(1000, 'x'));
    EXPECT_EQ(head.note(), "its head is too long");
    EXPECT_LE(head.head().size(), HttpMessage::kLongestHead);

    HttpMessage body(HttpMessage::Kind::kReply);
    body.take("HTTP/1.1 200 OK\r\nContent-Length: 18446744073709551615\r\n\r\n");
    const std::string piece(std::size_t{1} << 20U, 'x');
    for (int i = 0; i < 10; ++i) EXPECT_EQ(body.take(piece), piece.size());
    EXPECT_EQ(body.body().size(), HttpMessage::kLongestBody);
    EXPECT_EQ(body.note(), "2097152 more bytes aren't kept");
}

TEST(ProbeHttpMessage, IsUnpackedWhateverPackedIt)
{
    const std::string text = "<reply>" + std::string(1000, ' ') + "</reply>";
    const std::vector<std::pair<std::string, int>> codings = {{"gzip", MAX_WBITS + 16},
                                                              {"x-gzip", MAX_WBITS + 16},
                                                              {"deflate", MAX_WBITS},
                                                              {"Deflate", -MAX_WBITS}};
    for (const auto& [coding, window] : codings) {
        HttpMessage message(HttpMessage::Kind::kReply);
        message.take(packed_reply(coding, packed(text, window)));
        message.unpack();
        EXPECT_EQ(message.body(), text) << coding;
        EXPECT_EQ(message.note(), "") << coding;
    }
}

TEST(ProbeHttpMessage, KeepsAPackedBodyThatCannotBeUnpacked)
{
    HttpMessage garbage(HttpMessage::Kind::kReply);
    garbage.take(packed_reply("gzip", "garbage"));
    garbage.unpack();
    EXPECT_EQ(garbage.body(), "garbage");
    EXPECT_EQ(garbage.note(), "it can't be unpacked");

    const std::string whole = packed("<reply>" + std::string(100000, ' ') + "</reply>", MAX_WBITS + 16);
    HttpMessage cut(HttpMessage::Kind::kReply);
    cut.take(packed_reply("gzip", whole.substr(0, whole.size() - 20)));
    cut.unpack();
    EXPECT_THAT(cut.body(), StartsWith("<reply>"));
    EXPECT_EQ(cut.note(), "it isn't unpacked to its end");
}

TEST(ProbeUnpacking, EndsAtTheMostBytesOfABomb)
{
    const Unpacked unpacked = unpack(packed(std::string(10'000'000, 'x'), MAX_WBITS), 50000);
    EXPECT_EQ(unpacked.bytes, std::string(50000, 'x'));
    EXPECT_FALSE(unpacked.is_whole);
    EXPECT_EQ(unpack("", 50000).bytes, "");
}

TEST_F(ProbeExchanges, AreGivenAsSoonAsTheReplyIsWhole)
{
    exchanges_.sent(connection_, kRequest);
    exchanges_.received(connection_, kReply);
    ASSERT_THAT(given_, SizeIs(1));
    const Exchange& exchange = given_[0];
    EXPECT_EQ(exchange.connection.address, "192.0.2.7:8085");
    EXPECT_EQ(exchange.url, "http://filer1:8085/path");
    EXPECT_EQ(exchange.operation, "askMe");
    EXPECT_EQ(exchange.request_head + exchange.request_body, kRequest);
    EXPECT_EQ(exchange.reply_head + exchange.reply_body, kReply);
    EXPECT_TRUE(exchange.request_is_whole);
    EXPECT_TRUE(exchange.reply_is_whole);
    EXPECT_EQ(exchange.status, 200);
    EXPECT_EQ(exchange.failure, "");
    EXPECT_EQ(exchange.begun, connection_.begun);
    EXPECT_GE(exchange.took.count(), 0);
    exchanges_.closed(connection_);
    EXPECT_THAT(given_, SizeIs(1));
}

TEST_F(ProbeExchanges, AreToldApartOnAConnectionThatIsKept)
{
    for (int i = 0; i < 2; ++i) {
        exchanges_.sent(connection_, kRequest);
        exchanges_.received(connection_, kReply);
    }
    exchanges_.received(connection_, "");
    exchanges_.failed(connection_, "reset");
    exchanges_.closed(connection_);
    ASSERT_THAT(given_, SizeIs(2));
    EXPECT_EQ(given_[1].request_head, given_[0].request_head);
    EXPECT_EQ(given_[1].failure, "");
}

TEST_F(ProbeExchanges, AreKeptApartOnSeveralConnections)
{
    const Connection other = connection_number(2);
    exchanges_.connected(other, 0);
    exchanges_.sent(connection_, kRequest);
    exchanges_.sent(other, kRequest);
    exchanges_.received(other, "HTTP/1.1 500 Error\r\nContent-Length: 0\r\n\r\n");
    exchanges_.received(connection_, kReply);
    ASSERT_THAT(given_, SizeIs(2));
    EXPECT_EQ(given_[0].status, 500);
    EXPECT_EQ(given_[1].status, 200);
}

TEST_F(ProbeExchanges, TellWhyThereIsNoWholeReply)
{
    const auto failure_after = [this](auto... steps) {
        const Connection connection = connection_number(given_.size() + 10);
        exchanges_.connected(connection, 0);
        exchanges_.sent(connection, kRequest);
        (steps(connection), ...);
        exchanges_.closed(connection);
        return given_.back().failure;
    };
    const auto part = [this](const Connection& c) { exchanges_.received(c, "HTTP/1.1 200 OK\r\n"); };
    const auto end = [this](const Connection& c) { exchanges_.received(c, ""); };
    const auto reset = [this](const Connection& c) { exchanges_.failed(c, "Connection reset by peer"); };
    EXPECT_EQ(failure_after(), "the library ended the connection without a reply");
    EXPECT_EQ(failure_after(end), "the service ended the connection without a reply");
    EXPECT_EQ(failure_after(part), "the library ended the connection within the reply");
    EXPECT_EQ(failure_after(part, end), "the service ended the connection within the reply");
    EXPECT_EQ(failure_after(part, reset), "Connection reset by peer");
    EXPECT_THAT(given_, SizeIs(5));
}

TEST_F(ProbeExchanges, TellOfConnectionsThatCarriedNothing)
{
    exchanges_.connected(connection_number(2), ECONNREFUSED);
    exchanges_.connected(connection_number(3), 0);
    exchanges_.failed(connection_number(3), "certificate has expired");
    exchanges_.closed(connection_number(3));
    exchanges_.failed(connection_number(4), "Name or service not known"); // it was never begun
    exchanges_.closed(connection_number(4));
    exchanges_.closed(connection_);
    exchanges_.closed(connection_);
    std::vector<std::string> failures;
    for (const Exchange& exchange : given_) {
        failures.push_back(exchange.failure);
        EXPECT_EQ(exchange.url, "");
        EXPECT_EQ(exchange.operation, "-");
    }
    EXPECT_THAT(failures,
                ElementsAre("Connection refused", "certificate has expired", "Name or service not known",
                            "the connection was given up ahead of a request"));
}

TEST_F(ProbeExchanges, EndWithTheConnectionIfTheReplyGoesOnUntilThere)
{
    exchanges_.sent(connection_, kRequest);
    exchanges_.received(connection_, kToEnd);
    EXPECT_THAT(given_, SizeIs(0));
    exchanges_.received(connection_, "");
    ASSERT_THAT(given_, SizeIs(1));
    EXPECT_EQ(given_[0].failure, "");
    EXPECT_TRUE(given_[0].reply_is_whole);
}

TEST_F(ProbeExchanges, ShowAReplyThatCameAheadOfTheWholeRequest)
{
    const std::string request = kRequest;
    exchanges_.sent(connection_, request.substr(0, 90));
    exchanges_.received(connection_, std::string(kReply) + "more");
    exchanges_.sent(connection_, request.substr(90));
    exchanges_.closed(connection_);
    ASSERT_THAT(given_, SizeIs(1));
    EXPECT_EQ(given_[0].request_head + given_[0].request_body, request);
    EXPECT_EQ(given_[0].reply_body, "<reply>");
}

TEST_F(ProbeExchanges, AreNotMadeOfBytesBehindAReply)
{
    exchanges_.sent(connection_, kRequest);
    exchanges_.received(connection_, std::string(kReply) + "more");
    exchanges_.received(connection_, "and more");
    ASSERT_THAT(given_, SizeIs(1));
    exchanges_.sent(connection_, kRequest);
    exchanges_.received(connection_, kReply);
    exchanges_.closed(connection_);
    ASSERT_THAT(given_, SizeIs(2));
    EXPECT_EQ(given_[1].reply_head + given_[1].reply_body, kReply);
    EXPECT_TRUE(given_[1].request_is_whole);
}

TEST_F(ProbeExchanges, ShowBytesAheadOfAnyRequest)
{
    exchanges_.received(connection_, "220 another service");
    exchanges_.closed(connection_);
    ASSERT_THAT(given_, SizeIs(1));
    EXPECT_EQ(given_[0].reply_body, "220 another service");
    EXPECT_EQ(given_[0].reply_note, "not HTTP");
}

TEST(ProbeExchangesAtTheEnd, AreGivenThoughTheirConnectionIsOpen)
{
    int given = 0;
    {
        Exchanges exchanges;
        exchanges.give_to([&](const Exchange& /*exchange*/) { ++given; });
        exchanges.connected(connection_number(1), 0);
        exchanges.sent(connection_number(1), kRequest);
    }
    EXPECT_EQ(given, 1);
}

Exchange some_exchange()
{
    Exchange exchange;
    exchange.connection = connection_number(1);
    exchange.url = "http://filer1:8085/path";
    exchange.operation = "askMe";
    exchange.request_head = "POST /path HTTP/1.1\r\nHost: filer1:8085\r\n\r\n";
    exchange.request_body = "<a><b>text</b></a>";
    exchange.request_is_whole = true;
    exchange.reply_head = "HTTP/1.1 200 OK\r\n\r\n";
    exchange.reply_body = "<c/>";
    exchange.reply_is_whole = true;
    exchange.status = 200;
    exchange.begun = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'795'369'201'023));
    exchange.took = std::chrono::microseconds(12449);
    return exchange;
}

std::string trace_of(const Exchange& exchange)
{
    Blotter blotter("s3cret word");
    return trace_text(3, exchange, blotter);
}

TEST(ProbeTraceText, ShowsAnExchangeLineByLine)
{
    EXPECT_EQ(
        trace_of(some_exchange()),
        "#3  2026-11-22T17:40:01.023Z  POST http://filer1:8085/path  192.0.2.7:8085  plain  askMe  200  "
        "12.4 ms\n"
        "> POST /path HTTP/1.1\n> Host: filer1:8085\n>\n> <a>\n>   <b>text</b>\n> </a>\n"
        "< HTTP/1.1 200 OK\n<\n< <c/>\n");
}

TEST(ProbeTraceText, ShowsWhatWentWrong)
{
    Exchange exchange = some_exchange();
    exchange.reply_note = "its chunks are broken";
    exchange.failure = "Connection reset by peer";
    EXPECT_THAT(trace_of(exchange), EndsWith("! reply: its chunks are broken\n! Connection reset by peer\n"));
    Exchange nothing;
    nothing.connection.address = "filer1:8086";
    nothing.failure = "Name or service not known";
    EXPECT_THAT(trace_of(nothing),
                EndsWith("Z  -  filer1:8086  -  -  -  0.0 ms\n! Name or service not known\n"));
}

TEST(ProbeTraceText, HoldsNothingSecret)
{
    Exchange exchange = some_exchange();
    exchange.url = "http://user:s3cret%20word@filer1:8085/path";
    exchange.request_head = "POST /path HTTP/1.1\r\nAuthorization: Basic dXNlcjpwYXNz\r\n  dXNlcjpwYXNz\r\n"
                            "X-Note: s3cret word\r\nCookie: id=1\r\n\r\n";
    exchange.request_body = "<a><password>other</password><n:token>abc</n:token><t>s3cret word</t></a>";
    exchange.reply_body = "<d>czNjcmV0IHdvcmQ=</d>";
    exchange.failure = "refused: s3cret word";
    const std::string trace = trace_of(exchange);
    for (const char* secret : {"s3cret", "dXNlcjpwYXNz", "id=1", "other", "abc", "czNjcmV0IHdvcmQ"}) {
        EXPECT_THAT(trace, Not(HasSubstr(secret)));
    }
    EXPECT_THAT(trace, HasSubstr("POST http://(login)@filer1:8085/path"));
    EXPECT_THAT(trace, HasSubstr("\n> Authorization: ***\n> X-Note: ***\n> Cookie: ***\n"));
    EXPECT_THAT(trace, HasSubstr("[token 1]"));
}

TEST(ProbeTraceText, HoldsNoPartOfASecretWhereABodyIsCut)
{
    Exchange exchange = some_exchange();
    exchange.reply_body = "<d>s3cret wo";
    exchange.reply_is_whole = false;
    EXPECT_THAT(trace_of(exchange), HasSubstr("\n< <d>***\n"));
}

TEST(ProbeTraceText, DoesNoHarmToATerminal)
{
    Exchange exchange = some_exchange();
    exchange.operation = "ask\x1b[2J";
    exchange.reply_head = "HTTP/1.1 200 \x1b]0;title\x07\r\nX: \xE2\x80\xAE\r\n\r\n";
    exchange.reply_body = "<c>\x1b[31m\r\xFF</c>";
    const std::string trace = trace_of(exchange);
    for (const char* harmful : {"\x1b", "\x07", "\r", "\xE2\x80\xAE", "\xFF"}) {
        EXPECT_THAT(trace, Not(HasSubstr(harmful)));
    }
    exchange.reply_body = std::string("\0\x1b", 2) + "binary";
    EXPECT_THAT(trace_of(exchange), EndsWith("< (not XML, 8 bytes)\n"));
}

} // namespace
