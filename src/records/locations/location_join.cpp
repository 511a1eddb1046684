#include "records/locations/location_join.h"

#include "records/locations/data_blocks.h"

#include <QHash>

#include <numeric>
#include <unordered_set>

namespace varo {
namespace {

/// A member's rows as they look in the merged columns.
class Source {
public:
    Source(const JoinMember& member, const QStringList& columns, const Lookups& lookups)
        : member_(member), outputs_(make_out_ch_map(member.set, lookups)), output_of_column_(columns.size()) {
        for (int number = 1; const Output& output : outputs_) {
            if (const qsizetype column = columns.indexOf(output.name); column >= 0)
                output_of_column_[column] = number;
            ++number;
        }
    }

    const RecordSet& set() const { return member_.set; }
    const Dataset* rows() const { return member_.rows.get(); }

    SampleRow row(std::uint32_t index) const {
        const Dataset& rows = *member_.rows;
        SampleRow row{rows.sam_num()[index], rows.sam_type()[index], rows.sam_dt()[index], rows.type_name()[index]};
        for (std::size_t column = 0; const int output : output_of_column_)
            row.ch[column++] = output ? rows.ch(column_of(outputs_, output, row.sam_type))[index] : no_value;
        return row;
    }

private:
    const JoinMember& member_;
    OutChMap outputs_;
    /// 0 where the member does not log that column.
    std::vector<int> output_of_column_;
};

struct RowPlace {
    const Source* source;
    std::uint32_t index;

    SampleRow row() const { return source->row(index); }
    LoggerTime time() const { return source->rows()->sam_dt()[index]; }
    /// What tells the records of one trip apart.
    auto record() const {
        return std::tuple(source->rows()->sam_num()[index], source->rows()->sam_type()[index], time());
    }
};

struct Block {
    const Source* first_source;
    LoggerTime start;
    std::vector<RowPlace> rows;
};

/// One block for each trip. The copies of a trip share theirs, with every record that any of them holds.
std::vector<Block> blocks_of_trips(const std::vector<Source>& sources) {
    std::vector<Block> blocks;
    for (const Source& source : sources) {
        const RecordSet& set = source.set();
        if (set.logtype == archived_logtype || (source.rows() && source.rows()->empty()))
            continue;
        auto block = std::ranges::find_if(blocks, [&](const Block& other) {
            return other.first_source->set().identity() == set.identity() && other.start == set.start;
        });
        const bool is_copy = block != blocks.end();
        if (!is_copy)
            block = blocks.insert(block, {&source, set.start});
        for (std::uint32_t index = 0; source.rows() && index < source.rows()->size(); ++index)
            block->rows.push_back({&source, index});
        if (is_copy) {
            std::ranges::stable_sort(block->rows, {}, &RowPlace::record);
            const auto repeats = std::ranges::unique(block->rows, {}, &RowPlace::record);
            block->rows.erase(repeats.begin(), repeats.end());
        }
    }
    return blocks;
}

/// An archived location dataset has renumbered its rows, so they are known again only by what they say.
std::size_t fingerprint(const SampleRow& row) {
    // An event that came by SMS or FTP lacks the text and the values that it has when downloaded.
    const std::size_t moment = qHashMulti(0, row.sam_dt.seconds, static_cast<int>(row.sam_type));
    return row.sam_type == SampleType::periodic ? qHashRange(row.ch.begin(), row.ch.end(), moment) : moment;
}

/// Adds, block by block, the rows of archived location datasets that no other block holds.
void add_archived_blocks(const std::vector<Source>& sources, std::vector<Block>& blocks) {
    for (const Source& source : sources) {
        if (source.set().logtype != archived_logtype || !source.rows())
            continue;
        std::unordered_set<std::size_t> taken;
        for (const Block& block : blocks)
            for (const RowPlace& place : block.rows)
                taken.insert(fingerprint(place.row()));
        bool in_block = false;
        for (RowPlace place{&source, 0}; place.index < source.rows()->size(); ++place.index) {
            const SampleRow row = place.row();
            if (is_block_marker(row.type_name)) {
                in_block = false;
            } else if (!taken.contains(fingerprint(row))) {
                if (!std::exchange(in_block, true))
                    blocks.push_back({&source, row.sam_dt});
                blocks.back().rows.push_back(place);
            }
        }
    }
    std::ranges::stable_sort(blocks, {}, &Block::start);
}

Dataset rows_of(const std::vector<Block>& blocks, int columns) {
    Dataset rows;
    rows.reserve(std::accumulate(blocks.begin(), blocks.end(), std::size_t{0},
                                 [](std::size_t sum, const Block& block) { return sum + block.rows.size() + 2; }));
    const auto append = [&](SampleRow row) {
        row.sam_num = rows.size() + 1;
        rows.append(row);
    };
    const auto append_marker = [&](QStringView text, LoggerTime time) {
        SampleRow marker{0, SampleType::periodic, time, text.toString()};
        std::fill_n(marker.ch.begin(), columns, no_value);
        append(marker);
    };
    for (const Block& block : blocks) {
        if (block.rows.empty())
            continue;
        if (&block != &blocks.front())
            append_marker(start_of_block, block.rows.front().time() - 1);
        for (const RowPlace& place : block.rows)
            append(place.row());
        if (&block != &blocks.back())
            append_marker(end_of_block, block.rows.back().time() + 1);
    }
    return rows;
}

} // namespace

JoinedLocation join_location(const QString& name, std::vector<JoinMember> members, const Lookups& lookups) {
    std::ranges::stable_sort(members, {}, [](const JoinMember& member) { return member.set.start; });

    JoinedLocation joined;
    RecordSet& set = joined.set;
    set.logtype = location_logtype;
    set.serialnum = "Locate";
    set.start = members.front().set.start;
    set.user = members.back().set.user;
    set.location = set.descript = name;

    QStringList columns;
    for (const JoinMember& member : members)
        for (const Output& output : make_out_ch_map(member.set, lookups)) {
            if (columns.contains(output.name) || joined.left_out.contains(output.name))
                continue;
            if (columns.size() == max_channels) {
                joined.left_out << output.name;
                continue;
            }
            columns << output.name;
            const Channel& logged = member.set.channel(output.channel);
            set.channel(++set.numofch) = {.probe = logged.probe,
                                          .mode = output.reading,
                                          .long_name = logged.long_name.text(),
                                          .short_name = logged.short_name.text(),
                                          .gain = 1,
                                          .units = output.units,
                                          .dec = logged.dec};
        }

    std::vector<Source> sources;
    sources.reserve(members.size());
    for (const JoinMember& member : members)
        sources.emplace_back(member, columns, lookups);
    std::vector<Block> blocks = blocks_of_trips(sources);
    add_archived_blocks(sources, blocks);
    joined.rows = rows_of(blocks, set.numofch);
    return joined;
}

} // namespace varo
