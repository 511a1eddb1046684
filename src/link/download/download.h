// Downloading the connected logger's memory into its dataset.
#pragma once

#include "link/conversations/dl_process.h"
#include "link/download/download_store.h"
#include "link/download/packet_reader.h"

namespace varo {

constexpr std::uint32_t logger_memory_size = 4194304;

/// 0 for a link that carries no download.
int packet_size_for(LinkType link, int baud_code);

/// Each starter says whether the download has begun. If not, the user has been told why. Until the last packet is in
/// nothing is changed, in the tables or in view.
class Download : public QObject {
    Q_OBJECT

public:
    Download(DlProcess& process, Sequencer& sequencer, const Exchange& exchange, const Line& line, PacketReader& reader,
             DownloadStore& store, ConnectedLogger& logger, RecordSets& record_sets, const OptionsTable& options,
             StatusLine& status);

    /// Adds to the dataset what has been logged since the last download.
    bool update();
    /// The three that follow replace the dataset by what they read.
    bool all_data() { return up_to(logger_.record().mem_point); }
    /// From the start of the memory through the packet that holds that address.
    bool up_to(std::uint32_t address);
    /// `count` packets from packet `first`, counted from 0.
    bool packets(int first, int count);

    /// Searches for the end of the data by reading single packets, then downloads every record up to there, whatever
    /// the logger's sample count says.
    bool find_end_of_data();

    /// "Stop Download": the download ends with the reply that is awaited, or at once when none is.
    void stop();

    const QByteArray& dldatastring() const { return reader_.image(); }

signals:
    void progress(int packets_read, int packets);
    /// `stored` is also true when there was nothing new to store.
    void ended(bool stored);

private:
    bool may_begin();
    void begin();
    int packets_through(std::uint32_t from, std::uint32_t address) const;
    void fetch(int count);
    void search(std::uint32_t searchat, std::uint32_t next_div);
    void show_progress(int index);
    /// Ends the download under way, with `text` on the status line.
    void end_with(const char* text);

    DlProcess& process_;
    Sequencer& sequencer_;
    const Exchange& exchange_;
    const Line& line_;
    PacketReader& reader_;
    DownloadStore& store_;
    ConnectedLogger& logger_;
    RecordSets& record_sets_;
    const OptionsTable& options_;
    StatusLine& status_;
    DownloadedMemory memory_;
    int pkts2dl_ = 0;
    bool download_bailout_ = false;
    const char* ending_ = nullptr;
};

} // namespace varo
