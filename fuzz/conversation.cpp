// A logger's conversations over a line that the input spoils: each reply may be damaged, cut, replaced, delayed or
// followed by noise, or have a payload byte changed under a good CRC. Whatever comes, the link must fall idle, and a
// clean line afterwards must connect the logger again; where replies were only damaged, a download over the clean
// line must then hold every sample once.
#include "codec/crc.h"
#include "support/fuzz_input.h"
#include "support/link_bench.h"

#include <deque>

using namespace varo;

namespace {

/// Sits on the line between the computer and a simulated logger, and spoils the logger's replies.
class Tamperer final : public sim::Device {
public:
    Tamperer(sim::Logger& logger, Clock& clock) : logger_(logger), clock_(clock), timer_(clock, [this] { deliver(); }) {
        logger.set_paced(false);
        connect(&logger, &Device::said, this, &Tamperer::spoil);
    }

    /// Spoils the replies by this input from now on, and forgets those still on their way.
    void begin(FuzzedDataProvider& input) {
        input_ = &input;
        clean = false;
        only_damaged = true;
        pending_.clear();
        timer_.stop();
    }

    int baud_rate() const override { return logger_.baud_rate(); }
    void hear(const QByteArray& bytes, int baud) override { logger_.hear(bytes, baud); }

    /// From now on every reply passes untouched.
    bool clean = false;
    /// No reply has been changed in a way that could pass for a sound one: replies were only damaged, cut, lost,
    /// delayed or split.
    bool only_damaged = true;

private:
    struct Arrival {
        Milliseconds at;
        QByteArray bytes;
        int baud;
    };

    /// What the input decides for one reply. It always takes the same number of bytes, from the input's end, so that
    /// a seed can name the reply that it spoils and a mutation of one reply's bytes leaves the others' as they were.
    struct Decision {
        explicit Decision(FuzzedDataProvider& input)
            : spoiling(input.ConsumeIntegral<std::uint8_t>() % 10), at(input.ConsumeIntegral<std::uint16_t>()),
              byte(input.ConsumeIntegral<char>()), late(input.ConsumeBool()),
              delay(Milliseconds(input.ConsumeIntegral<std::uint16_t>() % 12001)),
              split(input.ConsumeIntegral<std::uint16_t>()),
              stall(Milliseconds(input.ConsumeIntegral<std::uint16_t>() % 7001)) {}

        int spoiling;
        /// Where in the reply it is spoiled or cut, taken within the reply's length.
        std::uint16_t at;
        char byte;
        bool late;
        Milliseconds delay;
        /// Where the reply comes apart, taken within its length, and how long its second piece stalls.
        std::uint16_t split;
        Milliseconds stall;
    };

    void spoil(QByteArray reply, int baud) {
        Milliseconds at = clock_.steady_time();
        qsizetype split = 0;
        Milliseconds stall{};
        if (!clean) {
            const Decision decision(*input_);
            reply = spoiled(reply, decision);
            if (decision.late)
                at += decision.delay;
            // A reply arrives in one piece or in two, with a stall between them.
            split = decision.split % (reply.size() + 1);
            stall = decision.stall;
        }
        if (!pending_.empty())
            at = std::max(at, pending_.back().at);
        pending_.push_back({at, reply.first(split), baud});
        if (split > 0)
            at += stall;
        pending_.push_back({at, reply.sliced(split), baud});
        timer_.start_once(std::max(pending_.front().at - clock_.steady_time(), 0ms));
    }

    QByteArray spoiled(QByteArray reply, const Decision& decision) {
        only_damaged = only_damaged && decision.spoiling != 2 && decision.spoiling != 5 && decision.spoiling != 6 &&
                       decision.spoiling != 7;
        switch (decision.spoiling) {
        case 1: // Any byte damaged.
            if (!reply.isEmpty())
                reply[decision.at % reply.size()] = decision.byte;
            break;
        case 2: // A payload byte changed and the CRC put right, as only a faulty logger can do.
            if (reply.size() > 6) {
                reply[4 + decision.at % (reply.size() - 6)] = decision.byte;
                reply = reply.first(4) + Add_CRC(QByteArrayView(reply).sliced(4, reply.size() - 6));
            }
            break;
        case 3: // Cut short.
            reply.truncate(decision.at % (reply.size() + 1));
            break;
        case 4: // Lost.
            reply.clear();
            break;
        case 5: // Replaced.
            reply = fuzz::bytes_of(*input_, 80);
            break;
        case 6: // Noise before or after.
            reply = (decision.at & 1) != 0 ? fuzz::bytes_of(*input_, 16) + reply : reply + fuzz::bytes_of(*input_, 16);
            break;
        case 7: // A payload of another length under a good CRC.
            if (reply.size() > 6)
                reply =
                    reply.first(4) +
                    Add_CRC(QByteArrayView(reply).sliced(4, reply.size() - 6).first(decision.at % (reply.size() - 5)));
            break;
        default:
            break;
        }
        return reply;
    }

    void deliver() {
        while (!pending_.empty() && pending_.front().at <= clock_.steady_time()) {
            const Arrival arrival = pending_.front();
            pending_.pop_front();
            if (!arrival.bytes.isEmpty())
                emit said(arrival.bytes, arrival.baud);
        }
        if (!pending_.empty())
            timer_.start_once(pending_.front().at - clock_.steady_time());
    }

    sim::Logger& logger_;
    Clock& clock_;
    FuzzedDataProvider* input_ = nullptr;
    Timer timer_;
    std::deque<Arrival> pending_;
};

bool falls_idle(LinkBench& bench) {
    const bool idle = bench.clock.advance_until([&] { return !bench.link.process.is_busy(); }, 10h);
    bench.clock.advance(1min);
    return idle && !bench.link.process.is_busy();
}

/// One bench serves every input, since a first start takes long; each input leaves its tables as it found them.
struct Rig {
    Rig() : tamperer(bench.logger, bench.clock) {
        bench.serial.attach(&tamperer);
        bench.usb_driver.plug_in("QPN3USB", &tamperer);
    }

    void use(LinkType type) {
        bench.tables->options.update([&](Options& options) { options.conn_type = type; });
        bench.link.line.set_connection_type(type);
    }

    void tidy() {
        bench.link.process.disconnect_logger();
        fuzz::require(falls_idle(bench), "disconnecting ends");
        Tables& tables = *bench.tables;
        for (const RecordSet& set : tables.record_sets.all())
            QFile::remove(tables.datasets.path_of(set));
        tables.datasets.purge_masters_of_nonexistant_files();
        bench.prompter.shown.clear();
        bench.status_history.clear();
    }

    LinkBench bench;
    Tamperer tamperer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_qt();
    static fuzz::Surroundings surroundings;
    static Rig rig;
    surroundings.settle();
    LinkBench& bench = rig.bench;
    FuzzedDataProvider input(data, size);
    rig.tamperer.begin(input);
    rig.use(input.PickValueInArray({LinkType::rs232, LinkType::usb, LinkType::gsm_modem}));
    const int conversation = input.ConsumeIntegralInRange(0, 4);
    bench.logger.fill(input.ConsumeIntegralInRange(0, 150), input.ConsumeIntegralInRange(0, 20));
    bench.logger.set_status(input.ConsumeBool() ? sim::Status::logging : sim::Status::stopped);

    bench.link.process.connect_logger();
    fuzz::require(falls_idle(bench), "connecting ends");
    switch (conversation) {
    case 1:
        bench.link.download.update();
        break;
    case 2:
        bench.link.download.all_data();
        break;
    case 3:
        bench.link.process.refresh_num_sams();
        break;
    case 4:
        bench.link.download.find_end_of_data();
        break;
    default:
        break;
    }
    fuzz::require(falls_idle(bench), "the conversation ends");

    rig.tamperer.clean = true;
    // A logger that logs on has samples that no download of this connection can know of.
    bench.logger.set_status(sim::Status::stopped);
    bench.link.process.disconnect_logger();
    bench.link.process.connect_logger();
    fuzz::require(falls_idle(bench), "connecting on a clean line ends");
    fuzz::require(bench.link.logger.connection_status() == ConnectionStatus::connected,
                  "a clean line connects the logger again");
    // A line that only damages replies makes the program ask again or give up, and never store a wrong sample, so a
    // download over a clean line then completes the dataset.
    if (rig.tamperer.only_damaged) {
        bench.link.download.all_data();
        fuzz::require(falls_idle(bench), "a download on a clean line ends");
        const std::vector<sim::Sample> stored = bench.stored_samples();
        for (const sim::Sample& sample : without_event_values(bench.logger.samples()))
            fuzz::require(std::ranges::count(stored, sample) == 1, "a clean line stores every sample once");
    }
    fuzz::require(surroundings.are_untouched(), "nothing is written outside the working folder");
    rig.tidy();
    return 0;
}
