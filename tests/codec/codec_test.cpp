/*
 * Pins the codec's conversions to exact bytes and texts: whole numbers, floats, checksums, times,
 * characters and decimals. The values sit mostly at the edges, where a cut, a wrap or a rounding
 * would show, and several cases convert there and back.
 */
#include "codec/crc.h"
#include "codec/logger_text.h"
#include "codec/number_text.h"
#include "codec/sample_record.h"
#include "support/printers.h"

namespace varo {
namespace {

TEST(Bytes, WholeNumbersAreLittleEndianAndNeverReadPastTheEnd) {
    EXPECT_EQ(IntToStr4(-1).toHex(), "ffffffff");
    // 65537 is 0x10001; the low 16 bits are kept, low byte first.
    EXPECT_EQ(IntToStr2(65537).toHex(), "0100");
    EXPECT_EQ(str3toint("\xFF\xFF\xFF\x01"), 16777215U);
    // Two bytes only: 10 + 1 * 256 = 266, with the absent ones counted as zero.
    EXPECT_EQ(str4toint("\x0A\x01"), 266U);
    EXPECT_EQ(hex2dec("ff") + hex2dec("10000") + hex2dec(" "), 255U + 65536);
    EXPECT_EQ(dec16bitToHex(-1) + dec16bitToHex(65536 + 255), "FFFF00FF");
}

TEST(Bytes, FloatsAreCutTowardZeroAndGoBackBitForBit) {
    // The nearest float to 0.1 ends in CD; cutting gives CC. Too small a value becomes 0, too
    // large a one the greatest finite float.
    for (const auto& [value, pattern] : {std::pair{1.5, 0x3FC00000U},
                                         {-0.5, 0xBF000000},
                                         {0.1, 0x3DCCCCCC},
                                         {-0.0, 0},
                                         {1e-50, 0},
                                         {-1e60, 0xFF7FFFFF}})
        EXPECT_EQ(makefloat(value), pattern) << value;
    for (const std::uint32_t pattern : {0x3DCCCCCDU, 0x00800000U, 0xC2C88000U, 0x7F800000U, 0xFFC00001U})
        EXPECT_EQ(makefloat(getfloat(pattern)), pattern);
    // The pattern of minus infinity is read as the plain number -2^128, and a subnormal as 0.
    EXPECT_EQ(getfloat(0xFF800000), -0x1p128);
    EXPECT_EQ(getfloat(0x807FFFFF), 0);
}

TEST(Crc, IsModbus) {
    EXPECT_EQ(out_CRC("123456789"), 0x4B37);
    EXPECT_EQ(Add_CRC("").toHex(), "ffff");
    QByteArray sent = Add_CRC("The quick brown fox jumps over the lazy dog.");
    EXPECT_TRUE(Check_CRC(sent));
    sent[17] = static_cast<char>(sent[17] ^ 4);
    EXPECT_FALSE(Check_CRC(sent));
}

TEST(LoggerTime, IsShownAndReadInEitherOrderOnEitherClock) {
    const LoggerTime last = str4toDT("\xFF\xFF\xFF\xFF");
    const LoggerTime after_midnight = LoggerTime::of(2028, 2, 29, 0, 5, 9);
    const DateStyle american{true, true};
    EXPECT_EQ(DateStyle{}.date_time_text(last), "07/02/2136 06:28:15");
    // Time counts seconds from the start of 2000, so -1 is the second before.
    EXPECT_EQ(DateStyle{}.date_time_text({-1}), "31/12/1999 23:59:59");
    EXPECT_EQ(american.date_time_text(after_midnight), "02/29/2028 12:05:09 AM");
    // Adding 43200 seconds, twelve hours, tests 12 PM beside 12 AM.
    for (const LoggerTime time : {last, after_midnight, after_midnight + 43200})
        EXPECT_EQ(american.parse(american.date_time_text(time)), time);
    for (const char* text : {"", "29/02/2027", "02/29/2028", "01/01/2027 24:00:00", "01/01/2027 13:00 PM"})
        EXPECT_FALSE(DateStyle{}.parse(text)) << text;
}

TEST(LoggerText, IsOneByteACharacterAndKeepsAnyByte) {
    // The euro sign is byte 80; a character without a byte becomes 3f, a question mark.
    EXPECT_EQ(to_logger_bytes(u"m³€数").toHex(), "6db3803f");
    QByteArray every_byte(256, 0);
    std::iota(every_byte.begin(), every_byte.end(), 0);
    EXPECT_EQ(to_logger_bytes(from_logger_bytes(every_byte)), every_byte);
    EXPECT_EQ(Text<5>("m³/Hour").text(), "m³/Ho");
}

TEST(NumberText, RoundsHalvesAwayAndHasNoNegativeZero) {
    // Three results joined: "3", "-0.13" and "0.00".
    EXPECT_EQ(fixed_text(2.5, 0) + fixed_text(-0.125, 2) + fixed_text(-0.001, 2), "3-0.130.00");
    EXPECT_EQ(field_text(no_value, 9, 0), "*********");
}

} // namespace
} // namespace varo
