/*
 * Pins packed bytes, text conversion, bit operations and the stream buffer to exact results. One
 * constant packer serves the tests, and number_record builds with it the record whose bytes the
 * first test spells out and the buffer tests append in bulk. RecordingStream stands at the
 * receiving end and notes how the buffer cuts its content into writes.
 */
#include <gmock/gmock.h>

#include <span>

#include "host_interface/objects/registry.h"
#include "platform/objects/library_loader.h"
#include "platform/objects/message_presenter.h"
#include "sheetwright/support/bits.h"
#include "sheetwright/support/packer.h"
#include "sheetwright/support/stream_buffer.h"

namespace sheetwright {
namespace {

using namespace rt;
using namespace std::string_literals;
using testing::ElementsAre;

const n_xls_subroutines_v97 packer;

// Five two-byte fields and an eight-byte double make 18 bytes, a size the piece lengths further
// down depend on.
Blob number_record() {
    Blob record;
    for (const int field : {0x0203, 14, 1, 2, 15}) record += packer.of_pack('v', field);
    return record + packer.of_pack('d', 1234.5);
}

TEST(Packer, PacksLeastSignificantByteFirstAndCutsWhatIsTooWide) {
    EXPECT_EQ(number_record().bytes(), "\x03\x02\x0E\0\x01\0\x02\0\x0F\0\0\0\0\0\0\x4A\x93\x40"s);
    EXPECT_EQ(packer.of_pack('c', 300).bytes(), "\x2C");
    EXPECT_EQ(packer.of_pack('C', 256).bytes(), "\0"s);
    EXPECT_EQ(packer.of_pack('v', 0x12345).bytes(), "\x45\x23");
    // A negative value is widened with its sign: the two bytes FE FF grow to FE FF FF FF instead
    // of being filled up with zeros.
    EXPECT_EQ(packer.of_pack('V', std::int16_t{-2}).bytes(), "\xFE\xFF\xFF\xFF");
}

TEST(Packer, ReportsALetterOfTheWrongTypeAndGoesOn) {
    std::vector<std::string> shown;
    const auto before = set_message_presenter({[&](const MessageBox& box) {
        shown.push_back(box.title.str() + ": " + box.text.str());
        return Answer::ok;
    }});
    // The two mismatches differ in what they return: 'd' with an integer gives an empty blob, 'v'
    // with a double gives eight zero bytes.
    EXPECT_EQ(packer.of_pack('d', 1U), Blob{});
    EXPECT_EQ(packer.of_pack('v', 1.0).bytes(), std::string(8, '\0'));
    // The presenter holds a reference to the local list, so the former one must be back before the
    // test ends.
    set_message_presenter(before);
    EXPECT_THAT(shown, ElementsAre("Error: Invalid argument type in of_pack('d', ulong)",
                                   "Error: Invalid argument type in of_pack('v', double)"));
}

TEST(Packer, TurnsEachLineBreakIntoOneLineFeed) {
    // A run of \r\r\n counts as one break, while \r\r without a line feed counts as two.
    EXPECT_EQ(packer.of_str2xls("a\r\nb\rc\r\r\nd\r\re\n\n\r"), "a\nb\nc\nd\n\ne\n\n\n");
    EXPECT_EQ(packer.of_str2xls("\r\r\n\n"), "\n\n");
    EXPECT_TRUE(packer.of_str2xls(null).is_null());
}

TEST(Unicode, ConvertsBothWaysAtAnyLength) {
    EXPECT_EQ(packer.to_unicode("宋体").bytes(), "\x8B\x5B\x53\x4F");
    // The odd fifth byte is half a UTF-16 unit and is dropped.
    EXPECT_EQ(packer.to_ansi(Blob{"\x8B\x5B\x53\x4F\x41"}, 936), "宋体");

    Text long_text;
    for (int i = 0; i < 20'000; ++i) long_text += "宋";
    EXPECT_EQ(packer.to_unicode(long_text).size(), 40'000);
    EXPECT_EQ(packer.to_ansi(packer.to_unicode(long_text)), long_text);

    EXPECT_EQ(packer.to_unicode(""), Blob{});
    EXPECT_TRUE(packer.to_unicode(null).is_null());
    EXPECT_TRUE(packer.to_ansi(null).is_null());
}

TEST(Unicode, ReplacesWhatCannotBeConverted) {
    EXPECT_EQ(packer.to_ansi(Blob{"\x01\x0E"}), "?");
    // The emoji takes two UTF-16 units, so it yields two of the three replacement characters.
    EXPECT_EQ(packer.to_ansi(packer.to_unicode("aก😀宋"), 0, '#'), "a###宋");
    EXPECT_EQ(packer.to_unicode("A\xFFZ").bytes(), "A\0\xFD\xFFZ\0"s);
    // An unknown code page gives an empty result, not null.
    EXPECT_EQ(packer.to_unicode("A", 12345), Blob{});
    EXPECT_EQ(packer.to_ansi(Blob{"A\0"s}, 12345), "");
}

TEST(Bits, StayWithinTheirWidth) {
    // 3 shifted by 31 needs 33 bits; the upper one is lost and 0x80000000 remains.
    EXPECT_EQ(uf_bitshl(3, 31), 0x80000000);
    EXPECT_EQ(uf_bitshl(1, 32), 0);
    EXPECT_EQ(uf_bitshl(1, -1), 0);
    EXPECT_EQ(uf_bitshr(0xFFFFFFFF, 31), 1);
    EXPECT_EQ(uf_bitshr(0xFFFFFFFF, 32), 0);
    // 65541 is 0x10005 and its xor with 3 is 0x10006; the expected 6 is the low 16 bits of that.
    EXPECT_EQ(uf_bitxor(65541, 3), 6);
    EXPECT_TRUE(uf_bitshr(null, 1).is_null());
    EXPECT_EQ(uf_bitor(5, null), 0);
    EXPECT_EQ(uf_bitxor(null, 5), 0);
}

TEST(Bits, AreCalledByNameInTheLoadedLibrary) {
    load_library("sheetwright");
    const auto call = [](const char* name, Long a, Long b) {
        return call_function(name, {a, b}).value().whole();
    };
    EXPECT_EQ(call("uf_bitshl", 1, 31), 0x80000000);
    EXPECT_EQ(call("uf_bitshr", 12, 2), 3);
    EXPECT_EQ(call("uf_bitand", 0xFFFFFFFF, 0x80000000), 0x80000000);
    EXPECT_EQ(call("uf_bitor", 0x80000001, 3), 0x80000003);
    EXPECT_EQ(call("uf_bitxor", 5, 3), 6);
    EXPECT_TRUE(call("uf_bitshl", null, 1).is_null());
}

// Keeps the size and bytes of each write, even of one it reports as failed. The size is stored
// before the result is chosen, so a count of 2 means the second call.
struct RecordingStream : OutputStream {
    std::int64_t write(std::string_view bytes) override {
        sizes.push_back(bytes.size());
        written += bytes;
        return sizes.size() == 2 && second_result ? *second_result : std::ssize(bytes);
    }

    std::optional<std::int64_t> second_result;
    std::vector<std::size_t> sizes;
    std::string written;
};

TEST(StreamBuffer, WritesTheRecordsInFullPieces) {
    n_xls_data buffer;
    Blob all;
    for (int i = 0; i < 600; ++i) {
        buffer.of_append(number_record());
        all += number_record();
    }
    RecordingStream stream;
    EXPECT_EQ(buffer.of_write(stream), 1);
    // 600 records of 18 bytes are 10,800 bytes: two pieces of 4,048 and a rest of 2,704. Records
    // are split wherever a piece ends.
    EXPECT_THAT(stream.sizes, ElementsAre(4048, 4048, 2704));
    EXPECT_EQ(stream.written, all.bytes());
}

TEST(StreamBuffer, OpensNoPieceWithoutAByteForIt) {
    n_xls_data buffer;
    buffer.of_append(std::string(2 * 4048, 'x'));
    buffer.of_append(Blob{null});
    RecordingStream stream;
    EXPECT_EQ(buffer.of_write(stream), 1);
    // An empty buffer succeeds without a write, so the same stream still shows just the two pieces
    // from before.
    EXPECT_EQ(n_xls_data{}.of_write(stream), 1);
    EXPECT_THAT(stream.sizes, ElementsAre(4048, 4048));
}

TEST(StreamBuffer, StopsAtAFailedOrShortWrite) {
    // A write that takes 4,047 of 4,048 bytes counts as a failure just like -1.
    for (const int result : {-1, 4047}) {
        n_xls_data buffer;
        buffer.of_append(std::string(10'800, 'x'));
        RecordingStream stream;
        stream.second_result = result;
        EXPECT_EQ(buffer.of_write(stream), -1);
        EXPECT_EQ(stream.sizes.size(), 2);
    }
}

TEST(StreamBuffer, WritesALongStretchInTheSamePiecesThroughItsTemporaryFile) {
    n_xls_data buffer;
    std::string all;
    // Records of odd sizes, so that pieces and blocks end inside them, for some blocks of the buffer.
    for (int i = 0; all.size() < 700'000; ++i) {
        const std::string record(5 + i % 31, static_cast<char>('a' + i % 26));
        buffer.of_append(record);
        all += record;
    }
    RecordingStream stream;
    EXPECT_EQ(buffer.of_write(stream), 1);
    EXPECT_EQ(stream.written, all);
    ASSERT_FALSE(stream.sizes.empty());
    EXPECT_THAT(std::span{stream.sizes}.first(stream.sizes.size() - 1), testing::Each(4048));
    // Taking one off before the remainder and adding it afterwards gives 4,048, not 0, when the
    // total is an exact multiple of the piece size.
    EXPECT_EQ(stream.sizes.back(), (all.size() - 1) % 4048 + 1);
}

TEST(StreamBuffer, StopsAtAFailedWriteOfWhatWaitedInItsTemporaryFile) {
    n_xls_data buffer;
    buffer.of_append(std::string(700'000, 'x'));
    RecordingStream stream;
    stream.second_result = -1;
    EXPECT_EQ(buffer.of_write(stream), -1);
    EXPECT_EQ(stream.sizes.size(), 2);
}

}  // namespace
}  // namespace sheetwright
