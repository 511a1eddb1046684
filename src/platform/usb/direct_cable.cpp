#include "platform/usb/cable.h"

#include <ftdi.h>
#include <libusb.h>

#include <array>
#include <atomic>
#include <mutex>
#include <thread>

namespace varo::usb {

namespace {

/// The converter passes on what it has after this many milliseconds.
constexpr unsigned char latency = 1;
/// Bytes that one transfer from the converter may bring: whole packets, so that none can overflow it.
constexpr int transfer_size = 512;
/// How long a transfer waits for bytes; the reader stops only between transfers.
constexpr unsigned int transfer_wait_ms = 100;
/// Each packet from the converter begins with its modem and line status.
constexpr int status_bytes = 2;
/// Of a converter that does not say.
constexpr int full_speed_packet = 64;
/// CTS, DSR, RI and DCD in the converter's modem status.
constexpr unsigned short modem_line_bits = 0xF0;
constexpr unsigned char xon = 0x11;
/// Bytes; it holds the offsets and lengths of the texts below this.
constexpr int smallest_eeprom = 64;
constexpr int checksum_bytes = 2;
constexpr unsigned char xoff = 0x13;

using Context = std::unique_ptr<ftdi_context, decltype(&ftdi_free)>;

Context new_context() {
    return {ftdi_new(), &ftdi_free};
}

/// The converter holds only a few hundred bytes, so a thread empties it however busy the window is.
class DirectCable final : public Cable {
public:
    explicit DirectCable(Context opened) : context_(std::move(opened)) { start_reading(); }

    UsbStatus set_baud_rate(int rate) override {
        const int result = ftdi_set_baudrate(context_.get(), rate);
        return result == 0 ? UsbStatus::ok : result == -1 ? UsbStatus::invalid_baud_rate : UsbStatus::io_error;
    }

    bool set_data_8_1_n() override { return ftdi_set_line_property(context_.get(), BITS_8, STOP_BIT_1, NONE) == 0; }
    UsbStatus set_flow_control(FlowControl mode) override {
        const int result = mode == FlowControl::xon_xoff ? ftdi_setflowctrl_xonxoff(context_.get(), xon, xoff)
                                                         : ftdi_setflowctrl(context_.get(), flow_mode(mode));
        return result == 0 ? UsbStatus::ok : UsbStatus::io_error;
    }
    bool set_dtr() override { return ftdi_setdtr(context_.get(), 1) == 0; }
    bool set_rts() override { return ftdi_setrts(context_.get(), 1) == 0; }

    bool collect(QByteArray& bytes) override {
        const std::lock_guard lock(mutex_);
        bytes += std::exchange(arrived_, {});
        return !lost_;
    }

    bool write(const QByteArray& bytes, std::chrono::milliseconds timeout) override {
        context_->usb_write_timeout = static_cast<int>(timeout.count());
        const int size = static_cast<int>(bytes.size());
        return ftdi_write_data(context_.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), size) == size;
    }

    /// A write returns once the converter has taken every byte, and the converter does not tell how many of them
    /// it still holds.
    bool count_unsent(int& count) override {
        count = 0;
        return !lost_;
    }

    bool modem_lines(int& lines) override {
        unsigned short status = 0;
        lines = 0;
        if (ftdi_poll_modem_status(context_.get(), &status) != 0)
            return false;
        lines = status & modem_line_bits;
        return true;
    }

    UsbStatus read_eeprom(QByteArray& contents) override {
        const UsbStatus status = load_eeprom(contents);
        if (status != UsbStatus::ok)
            contents.clear();
        return status;
    }

    UsbStatus user_area_size(int& size) override {
        QByteArray contents;
        int start = 0;
        size = 0;
        return find_user_area(contents, start, size);
    }

    UsbStatus read_user_area(QByteArray& bytes) override {
        QByteArray contents;
        bytes.clear();
        int start = 0;
        int size = 0;
        if (const UsbStatus status = find_user_area(contents, start, size); status != UsbStatus::ok)
            return status;
        bytes = contents.mid(start, size);
        return UsbStatus::ok;
    }

    /// The image is built anew from the chip's own settings, with the bytes placed after its texts, and written only
    /// when the texts and the bytes stand where they were meant to: a wrong image would leave the converter unusable.
    UsbStatus write_user_area(const QByteArray& bytes) override {
        QByteArray contents;
        int start = 0;
        int size = 0;
        if (const UsbStatus status = find_user_area(contents, start, size); status != UsbStatus::ok)
            return status;
        if (bytes.size() > size)
            return UsbStatus::invalid_args;
        QByteArray built(contents.size(), '\0');
        if (ftdi_set_eeprom_value(context_.get(), USER_DATA_ADDR, start) != 0 ||
            ftdi_set_eeprom_user_data(context_.get(), bytes.constData(), static_cast<int>(bytes.size())) != 0 ||
            ftdi_eeprom_build(context_.get()) < 0 ||
            ftdi_get_eeprom_buf(context_.get(), reinterpret_cast<unsigned char*>(built.data()),
                                static_cast<int>(built.size())) != 0 ||
            texts_end(built) > start || built.mid(start, bytes.size()) != bytes)
            return UsbStatus::eeprom_write_failed;

        // Writing resets the converter and sets its latency timer, so the reader waits and our latency is set again.
        reader_ = {};
        const bool written = ftdi_write_eeprom(context_.get()) == 0;
        const bool restored = ftdi_set_latency_timer(context_.get(), latency) == 0;
        start_reading();
        return written && restored ? UsbStatus::ok : UsbStatus::eeprom_write_failed;
    }

    bool reset() override {
        reader_ = {};
        const bool done = ftdi_usb_reset(context_.get()) == 0;
        start_reading();
        return done;
    }

    bool cycle() override {
        reader_ = {};
        const int result = libusb_reset_device(context_->usb_dev);
        return result == 0 || result == LIBUSB_ERROR_NOT_FOUND;
    }

private:
    static int flow_mode(FlowControl mode) {
        switch (mode) {
        case FlowControl::rts_cts:
            return SIO_RTS_CTS_HS;
        case FlowControl::dtr_dsr:
            return SIO_DTR_DSR_HS;
        case FlowControl::xon_xoff:
            return SIO_XON_XOFF_HS;
        case FlowControl::none:
            break;
        }
        return SIO_DISABLE_FLOW_CTRL;
    }

    /// Reads the whole EEPROM into `contents` and decodes it, so that an image can be built from it. The defaults
    /// come first because only they fit the context to build for the chip that is attached.
    UsbStatus load_eeprom(QByteArray& contents) {
        ftdi_context* context = context_.get();
        // The texts are copied, and replaced by those that the chip holds. Only once: the defaults clear the texts of
        // an earlier call without freeing them, and each reading decodes every setting anew.
        char blank[] = "";
        if (!has_defaults_ && ftdi_eeprom_initdefaults(context, blank, blank, blank) != 0)
            return UsbStatus::eeprom_not_present;
        has_defaults_ = true;
        if (ftdi_read_eeprom(context) != 0)
            return UsbStatus::eeprom_read_failed;
        int size = 0;
        // A blank EEPROM, or none, reads as one of unknown size.
        if (ftdi_get_eeprom_value(context, CHIP_SIZE, &size) != 0 || size < smallest_eeprom)
            return UsbStatus::eeprom_not_programmed;
        contents.resize(size);
        if (ftdi_get_eeprom_buf(context, reinterpret_cast<unsigned char*>(contents.data()), size) != 0)
            return UsbStatus::eeprom_read_failed;
        return ftdi_eeprom_decode(context, 0) == 0 ? UsbStatus::ok : UsbStatus::eeprom_not_programmed;
    }

    /// Reads the chip and finds its user area, as `start` and `size`; a chip whose image cannot be built is taken as
    /// one that was never programmed.
    UsbStatus find_user_area(QByteArray& contents, int& start, int& size) {
        if (const UsbStatus status = load_eeprom(contents); status != UsbStatus::ok)
            return status;
        size = user_area(contents, start);
        return size < 0 ? UsbStatus::eeprom_not_programmed : UsbStatus::ok;
    }

    /// Builds an image from the decoded settings and gives the size of the room that it leaves after the texts of
    /// the chip's `image`, which `start` then names; negative when no image can be built.
    int user_area(const QByteArray& image, int& start) {
        const int free = ftdi_eeprom_build(context_.get());
        if (free < 0)
            return free;
        start = texts_end(image);
        // The last word of the EEPROM is its checksum.
        return std::clamp(free, 0, std::max(0, static_cast<int>(image.size()) - checksum_bytes - start));
    }

    /// Where the last of the manufacturer, product and serial texts ends. Each is named by its offset and its length
    /// in bytes; offsets count within the EEPROM's size.
    static int texts_end(const QByteArray& image) {
        int end = 0;
        for (const int entry : {0x0E, 0x10, 0x12}) {
            const int offset = static_cast<unsigned char>(image[entry]) & static_cast<int>(image.size() - 1);
            end = std::max(end, offset + static_cast<unsigned char>(image[entry + 1]));
        }
        return end;
    }

    /// Each transfer is made here rather than by libftdi's read, which asks the converter again whenever it has had
    /// bytes and throws them away when that request times out: that counts on a converter that answers every request
    /// at once, with its status bytes if nothing else, and a converter that waits until it has bytes lost whole
    /// replies. Here the bytes of a transfer are kept, however it ends.
    void start_reading() {
        lost_ = false;
        reader_ = std::jthread([this](const std::stop_token& stop) {
            const int packet = context_->max_packet_size > status_bytes ? static_cast<int>(context_->max_packet_size)
                                                                        : full_speed_packet;
            std::array<unsigned char, transfer_size> buffer;
            while (!stop.stop_requested() && !lost_) {
                int length = 0;
                const int result = libusb_bulk_transfer(context_->usb_dev, static_cast<unsigned char>(context_->out_ep),
                                                        buffer.data(), transfer_size, &length, transfer_wait_ms);
                lost_ = result != 0 && result != LIBUSB_ERROR_TIMEOUT && result != LIBUSB_ERROR_INTERRUPTED;
                const std::lock_guard lock(mutex_);
                for (int start = 0; start < length; start += packet) {
                    const int end = std::min(length, start + packet);
                    if (end - start > status_bytes)
                        arrived_.append(reinterpret_cast<const char*>(buffer.data()) + start + status_bytes,
                                        end - start - status_bytes);
                }
            }
        });
    }

    Context context_;
    /// Whether the EEPROM settings of the context have been made to fit the attached chip.
    bool has_defaults_ = false;
    std::mutex mutex_;
    QByteArray arrived_;
    std::atomic<bool> lost_ = false;
    std::jthread reader_;
};

std::unique_ptr<Cable> open_at(std::uint8_t bus, std::uint8_t address) {
    Context context = new_context();
    if (!context || ftdi_usb_open_bus_addr(context.get(), bus, address) != 0 ||
        ftdi_set_latency_timer(context.get(), latency) != 0)
        return nullptr;
    return std::make_unique<DirectCable>(std::move(context));
}

/// Blank where the device may not be read.
UsbDevice label_of(ftdi_context* context, libusb_device* device) {
    std::array<char, 128> description{};
    std::array<char, 128> serial{};
    ftdi_usb_get_strings(context, device, nullptr, 0, description.data(), description.size(), serial.data(),
                         serial.size());
    return {QString::fromLatin1(serial.data()), QString::fromLatin1(description.data())};
}

} // namespace

std::vector<FoundCable> find_direct_cables() {
    std::vector<FoundCable> cables;
    const Context context = new_context();
    ftdi_device_list* list = nullptr;
    if (context && ftdi_usb_find_all(context.get(), &list, 0, 0) > 0)
        for (const ftdi_device_list* entry = list; entry; entry = entry->next)
            cables.push_back(
                {label_of(context.get(), entry->dev),
                 std::bind_front(open_at, libusb_get_bus_number(entry->dev), libusb_get_device_address(entry->dev))});
    ftdi_list_free(&list);
    return cables;
}

} // namespace varo::usb
