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
/// One USB packet. A read returns only when it has this many bytes or the line pauses.
constexpr int read_size = 62;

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
    bool set_flow_control_none() override { return ftdi_setflowctrl(context_.get(), SIO_DISABLE_FLOW_CTRL) == 0; }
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
    void start_reading() {
        lost_ = false;
        reader_ = std::jthread([this](const std::stop_token& stop) {
            std::array<unsigned char, read_size> buffer;
            while (!stop.stop_requested() && !lost_) {
                const int count = ftdi_read_data(context_.get(), buffer.data(), read_size);
                lost_ = count < 0 && count != LIBUSB_ERROR_TIMEOUT;
                const std::lock_guard lock(mutex_);
                arrived_.append(reinterpret_cast<const char*>(buffer.data()), std::max(count, 0));
            }
        });
    }

    Context context_;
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
