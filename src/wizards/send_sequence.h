// The one way in which the wizards change a logger: prepare the record set, store the channels, write them all.
#pragma once

#include "link/conversations/trips.h"

namespace varo {

/// The pieces of the link that a wizard's Send uses.
struct ChannelSender {
    ConnectedLogger& logger;
    DlProcess& process;
    Trips& trips;
};

/// Asks, unless a record set is prepared already, whether the dataset may be closed; reads the logger's sample count
/// and prepares the record set; stores `write` in it and writes every channel page and page 3 to the logger. False
/// when it went no further than the first question: then nothing has been stored or sent, and the user knows why.
/// When the preparation stops later on, nothing is stored or sent either.
bool send_channel_setup(const ChannelSender& sender, std::function<void(RecordSet&)> write);

} // namespace varo
