// The link to the logger, put together. Whoever builds a window hands it the few pieces that it needs.
#pragma once

#include "link/conversations/trips.h"
#include "link/download/download.h"

namespace varo {

struct Tables;

struct Link {
    Link(Transport& serial, UsbDriver& usb_driver, Tables& tables, const Settings& settings, Clock& clock,
         StatusLine& status, Prompter& prompter);

    ConnectedLogger logger;
    UsbCable usb;
    Line line;
    Exchange exchange;
    Commands commands;
    Replies replies;
    Sequencer sequencer;
    DlProcess process;
    Trips trips;
    PacketReader packet_reader;
    DownloadStore download_store;
    Download download;
};

} // namespace varo
