/*
 * Tests the archive byte format through round trips between ArchiveWriter and ArchiveReader:
 * little-endian fixed-width values with no padding, strings with a one-byte length or a 0xFF
 * marker and a 16-bit length, refusal of over-long strings, and readers that fail on short input
 * and stay failed. It also checks textFromFileBytes and cutToBytes.
 */
#include <gtest/gtest.h>

#include "store/archive_reader.h"
#include "store/archive_writer.h"
#include "store/text_encoding.h"

namespace ledgerly {
namespace {

TEST(Archive, ValuesAreLittleEndianWithoutPadding) {
    ArchiveWriter w;
    w.writeU8(0xAB);
    w.writeI16(-2);
    w.writeI32(0x01020304);
    w.writeTime(3000000000u);  // a moment in 2065: past the signed 32-bit range
    w.writeFloat(1.0f);
    // Fifteen bytes: 1 for the u8, FE FF for -2, the i32 low byte first, the time 0xB2D05E00 as 00
    // 5E D0 B2 read unsigned, and the float 1.0 as 00 00 80 3F.
    EXPECT_EQ(w.bytes(), std::string("\xAB\xFE\xFF\x04\x03\x02\x01\x00\x5E\xD0\xB2"
                                     "\x00\x00\x80\x3F",
                                     15));
    ArchiveReader r(w.bytes());
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t t = 0;
    float f = 0;
    EXPECT_TRUE(r.readU8(&u8) && r.readI16(&i16) && r.readI32(&i32) && r.readTime(&t) &&
                r.readFloat(&f));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, 0x01020304);
    EXPECT_EQ(t, 3000000000u);
    EXPECT_EQ(f, 1.0f);
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(r.failed());
}

TEST(Archive, StringLengthPrefixSwitchesToMarkerAt255) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // Lengths up to 254 take one byte; from 255 the prefix is 0xFF and then the length low byte
    // first, so 300 = 0x012C gives FF 2C 01 and 65535 gives FF FF FF.
    for (const Case& c : {Case{0, std::string("\x00", 1)}, Case{254, "\xFE"},
                          Case{255, std::string("\xFF\xFF\x00", 3)}, Case{300, "\xFF\x2C\x01"},
                          Case{65535, "\xFF\xFF\xFF"}}) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        ArchiveWriter w;
        ASSERT_TRUE(w.writeString(text));
        EXPECT_EQ(w.bytes().substr(0, c.prefix.size()), c.prefix);
        EXPECT_EQ(w.bytes().size(), c.prefix.size() + c.length);
        ArchiveReader r(w.bytes());
        std::string back;
        EXPECT_TRUE(r.readString(&back));
        EXPECT_EQ(back, text);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(Archive, StringTooLongForSixteenBitsIsRefusedNotTruncated) {
    ArchiveWriter w;
    w.writeU8(7);
    // 65536 does not fit in 16 bits; the writer is expected to add no bytes at all, leaving only
    // the earlier 0x07, and to mark itself failed.
    EXPECT_FALSE(w.writeString(std::string(65536, 'x')));
    EXPECT_TRUE(w.failed());
    EXPECT_EQ(w.bytes(), "\x07");
}

TEST(Archive, EveryTruncationOfAValidArchiveFails) {
    ArchiveWriter w;
    w.writeString("1.0");
    w.writeI32(5);
    w.writeString(std::string(300, 'r'));
    w.writeFloat(2.5f);
    const std::string& all = w.bytes();
    // Every cut from 0 up to one byte short of the whole, so each of the four reads in turn is the
    // one that meets the end.
    for (std::size_t cut = 0; cut < all.size(); ++cut) {
        ArchiveReader r(std::string_view(all).substr(0, cut));
        std::string s1, s2;
        std::int32_t n = 0;
        float f = 0;
        r.readString(&s1);
        r.readI32(&n);
        r.readString(&s2);
        r.readFloat(&f);
        EXPECT_TRUE(r.failed()) << "cut at " << cut;
    }
}

TEST(Archive, AStringLengthRunningPastTheEndFailsAndStaysFailed) {
    const std::string bytes(
        "\xFF\x00\xA0"
        "abc\x01\x00",
        8);  // claims 40,960 bytes
    std::string text = "old";
    ArchiveReader r(bytes);
    EXPECT_FALSE(r.readString(&text));
    // A failed read clears its output instead of leaving the old value.
    EXPECT_TRUE(text.empty());
    std::uint8_t next = 9;
    EXPECT_FALSE(r.readU8(&next));
    EXPECT_EQ(next, 0);
    EXPECT_TRUE(r.failed());
}

TEST(TextEncoding, WindowsBytesBecomeUtf8AndCutsKeepCharactersWhole) {
    EXPECT_EQ(textFromFileBytes("M\xFCller \x80"), "M\xC3\xBCller \xE2\x82\xAC");
    EXPECT_EQ(textFromFileBytes("M\xC3\xBCller"), "M\xC3\xBCller");
    EXPECT_EQ(cutToBytes("ab\xC3\xBC", 3), "ab");
    EXPECT_EQ(cutToBytes("ab\xC3\xBC", 4), "ab\xC3\xBC");
    EXPECT_EQ(cutToBytes(std::string(200, 'F'), 31), std::string(31, 'F'));
}

}  // namespace
}  // namespace ledgerly
