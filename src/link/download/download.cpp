#include "link/download/download.h"

#include "records/status_line.h"

namespace varo {
namespace {

constexpr const char* terminated_text = "Download Terminated";
constexpr const char* usb_failure_text = "Download Terminated because of USB failure";

} // namespace

int packet_size_for(LinkType link, int baud_code) {
    switch (link) {
    case LinkType::rs232:
        return 2048;
    case LinkType::usb:
        return baud_code <= default_baud_code ? 1024 : 512;
    case LinkType::gsm_modem:
        return 200;
    default:
        return 0;
    }
}

Download::Download(DlProcess& process, Sequencer& sequencer, const Exchange& exchange, const Line& line,
                   PacketReader& reader, DownloadStore& store, ConnectedLogger& logger, RecordSets& record_sets,
                   const OptionsTable& options, StatusLine& status)
    : process_(process), sequencer_(sequencer), exchange_(exchange), line_(line), reader_(reader), store_(store),
      logger_(logger), record_sets_(record_sets), options_(options), status_(status) {
    connect(&reader, &PacketReader::asked, this, &Download::show_progress);
    connect(&reader, &PacketReader::answered, this, [this] {
        if (download_bailout_)
            end_with(terminated_text);
    });
    // A reply that is not understood answers nothing, and the logger may still send the packet.
    connect(&exchange, &Exchange::not_understood, this, [this](const QString& code) {
        if (reader_.is_reading() && !download_bailout_)
            status_.disp_line("Reply " + code +
                              " from the Logger not understood - The Download waits for its packet - "
                              "Stop Download ends it");
    });
    // The download waits on after the last resend, since a packet that still comes continues it. But not for a Stop
    // that came meanwhile, and not when a reopened USB cable has brought nothing since.
    connect(&exchange, &Exchange::gave_up, this, [this] {
        if (!reader_.is_reading())
            return;
        if (download_bailout_)
            end_with(terminated_text);
        else if (line_.connection_type() == LinkType::usb && !exchange_.usb_ok_flag())
            end_with(usb_failure_text);
    });
}

void Download::stop() {
    download_bailout_ = true;
    // No reply is on its way to end it with.
    if (reader_.is_reading() && !exchange_.comm_busy())
        end_with(terminated_text);
}

void Download::end_with(const char* text) {
    ending_ = text;
    sequencer_.abort();
}

bool Download::may_begin() {
    if (packet_size_for(line_.connection_type(), options_.get().baud) == 0) {
        status_.disp_line("This Connection Type has no packet size - Nothing has been sent");
        return false;
    }
    if (line_.connection_type() == LinkType::usb && !exchange_.usb_ok_flag() && !sequencer_.is_running()) {
        status_.disp_line(usb_failure_text);
        return false;
    }
    return process_.may_begin() && record_sets_.mark_active(logger_.key()) && record_sets_.mark_live(logger_.key());
}

void Download::begin() {
    download_bailout_ = false;
    ending_ = nullptr;
    memory_ = {logger_.record()};
    const auto failed = [this](Conversation::Failure failure) {
        reader_.stop();
        memory_ = {};
        download_bailout_ = false;
        // A download that is cut off, by DisConnect for one, would otherwise leave its progress on the status line.
        if (const char* text = std::exchange(ending_, nullptr))
            status_.disp_line(text);
        else if (failure == Conversation::Failure::cut_off)
            status_.disp_line(not_stored_text);
        emit ended(false);
    };
    sequencer_.run({.wait = WaitText::downloading, .failed = failed, .silence = Conversation::Silence::waits});
    reader_.use_packet_size(packet_size_for(line_.connection_type(), options_.get().baud));
}

int Download::packets_through(std::uint32_t from, std::uint32_t address) const {
    return static_cast<int>((std::clamp(address, from, logger_memory_size - 1) - from) / logger_.local_packet_size) + 1;
}

bool Download::update() {
    if (!may_begin())
        return false;
    std::optional<Dataset> rows = store_.stored_rows(logger_.record());
    if (!rows)
        return false;
    begin();
    // A start beyond the logger's pointer means that its memory has been zeroed since: all that it holds is new.
    const double last_end = rows->empty() ? 0 : rows->timediff().back();
    const bool continues = last_end >= 0 && last_end <= std::min(memory_.set.mem_point, logger_memory_size);
    memory_.dlstart = continues ? std::min(static_cast<std::uint32_t>(last_end), logger_memory_size - 1) : 0;
    memory_.earlier_rows = std::move(*rows);
    fetch(packets_through(memory_.dlstart, memory_.set.mem_point));
    return true;
}

bool Download::up_to(std::uint32_t address) {
    if (!may_begin())
        return false;
    begin();
    fetch(packets_through(0, address));
    return true;
}

bool Download::packets(int first, int count) {
    if (!may_begin())
        return false;
    begin();
    memory_.dlstart = first * logger_.local_packet_size;
    memory_.leaves_no_gap = first == 0;
    fetch(count);
    return true;
}

void Download::fetch(int count) {
    pkts2dl_ = count + 1;
    reader_.read(memory_.dlstart, count, [this] {
        emit progress(pkts2dl_ - 1, pkts2dl_ - 1);
        // The link stays taken meanwhile, so that nothing touches the datasets while a box is open.
        const bool stored = store_.store(reader_.image(), std::exchange(memory_, {}));
        sequencer_.finish();
        emit ended(stored);
    });
}

bool Download::find_end_of_data() {
    if (!may_begin())
        return false;
    begin();
    memory_.ignore_tot_sams = true;
    search(logger_memory_size / 2, logger_memory_size / 4);
    return true;
}

void Download::search(std::uint32_t searchat, std::uint32_t next_div) {
    const auto packet_size = static_cast<std::uint32_t>(logger_.local_packet_size);
    // The search can end a little short of the last record, so the download reads one packet more.
    if (next_div <= packet_size / 4)
        return fetch(packets_through(0, searchat + packet_size));
    pkts2dl_ = 1;
    reader_.read(searchat, 1, [=, this] {
        const QByteArrayView packet = reader_.image();
        const qsizetype marker = packet.indexOf(SampleRecord::marker);
        if (marker < 0)
            search(searchat - std::min(searchat, next_div), next_div / 2);
        else if (SampleRecord{packet.sliced(marker)}.sam_dt() > LoggerTime{})
            search(searchat + next_div, next_div / 2);
        else
            search(next_div, next_div / 2);
    });
}

void Download::show_progress(int index) {
    const int repeats = reader_.repeats();
    status_.disp_line(QString("%1 / %2  PktSz =%3  Total Samples =%4   MemPoint=%5")
                          .arg(index + 1)
                          .arg(pkts2dl_)
                          .arg(logger_.local_packet_size)
                          .arg(memory_.set.totsamples)
                          .arg(memory_.set.mem_point) +
                      (repeats == 0 ? QString() : QString("   Asked again after %1 Bad CRC").arg(repeats)));
    emit progress(index, std::max(1, pkts2dl_ - 1));
}

} // namespace varo
