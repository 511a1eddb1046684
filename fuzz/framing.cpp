// Cuts replies out of any bytes, arriving in pieces of any size, for replies of any payload length.
#include "link/protocol/framer.h"
#include "support/fuzz_input.h"

#include <array>

using namespace varo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::array<int, static_cast<int>(Reply::GA) + 1> sizes{};
    // One length is drawn for each reply code up to GA. The check counts -1 as no payload, just as
    // it does 0.
    for (int& length : sizes)
        length = input.ConsumeIntegralInRange(-1, 1100);
    Framer framer([&](Reply reply) { return sizes.at(static_cast<std::size_t>(reply)); });

    qsizetype added = 0;
    qsizetype framed = 0;
    const auto check = [&](const Frame& frame) {
        switch (frame.kind) {
        case Frame::Kind::reply: {
            const int wanted = std::max(sizes.at(static_cast<std::size_t>(frame.reply)), 0);
            fuzz::require(frame.bytes.size() == wanted, "a payload has the length asked for");
            fuzz::require(wanted > 0 || frame.intact == !is_packet(frame.reply), "a packet without payload is damaged");
            // A reply takes four bytes for the dollar sign, two letters and carriage return, and a
            // payload brings two CRC bytes more: a wanted length of 10 counts as 4 + 12 = 16.
            framed += 4 + (wanted > 0 ? wanted + 2 : 0);
            break;
        }
        case Frame::Kind::unknown_code:
            fuzz::require(frame.bytes.size() == 2 && !reply_of(frame.bytes), "an unknown code is two unknown letters");
            framed += 4;
            break;
        case Frame::Kind::noise:
            fuzz::require(!frame.bytes.isEmpty() && !frame.bytes.contains('$'), "noise holds no header");
            framed += frame.bytes.size();
            break;
        }
        // The bytes of a reply cut short are not added to framed, so the two sums need not be
        // equal, but framed must not run ahead.
        fuzz::require(framed <= added, "no frame holds more bytes than came");
    };

    while (input.remaining_bytes() > 0) {
        const int choice = input.ConsumeIntegralInRange(0, 15);
        if (choice == 0 && framer.is_in_payload()) {
            // This frame skips check, which would ask for the full payload length.
            const Frame frame = framer.cut_short();
            fuzz::require(!frame.intact && framer.bytes_waiting() == 0 && !framer.is_in_payload(),
                          "a reply cut short is damaged and leaves nothing behind");
            continue;
        }
        const QByteArray piece = fuzz::bytes_of(input, 64);
        added += piece.size();
        framer.add(piece);
        // The framer is emptied after each piece; otherwise the check below could meet a whole
        // payload still waiting.
        while (const std::optional<Frame> frame = framer.next())
            check(*frame);
        fuzz::require(!framer.is_in_payload() || framer.bytes_waiting() < framer.bytes_wanted() + 2,
                      "a payload that has come whole is handed on");
    }
    return 0;
}
