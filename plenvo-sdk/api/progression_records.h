/*
 * Carries progression answers as plain value records: stats and their aggregates, leaderboard
 * entries and pages, and achievements. Each is filled by its constructor and then read through
 * const accessors; there are no setters, though a whole record can be assigned over another.
 * Default-made records hold empty texts, zero numbers, false flags and absent optionals. A
 * leaderboard entry embeds its player's Profile by value, so it stays valid on its own.
 */
#pragma once
// Statistics, leaderboard and achievement records (Plenvo::Games::Progression::...). No operation of this
// program asks for them; the Android converters build them from the service's answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plenvo-sdk/api/profile_records.h"

namespace Plenvo::Games::Progression::Stats {

class StatRecord {
  public:
    StatRecord() = default;
    StatRecord(std::string name, int value) : _name(std::move(name)), _value(value) {}

    const std::string& Name() const { return _name; }
    int Value() const { return _value; }

  private:
    std::string _name;
    int _value = 0;
};

// Same shape as StatRecord but a separate type, so the two cannot be swapped by mistake in
// SubmitStatRecordResult's constructor.
class AggregatedStat {
  public:
    AggregatedStat() = default;
    AggregatedStat(std::string name, int value) : _name(std::move(name)), _value(value) {}

    const std::string& Name() const { return _name; }
    int Value() const { return _value; }

  private:
    std::string _name;
    int _value = 0;
};

/// Either stat may be absent from the service's answer.
class SubmitStatRecordResult {
  public:
    // Leaves both stats absent, the same state as passing two empty optionals.
    SubmitStatRecordResult() = default;
    SubmitStatRecordResult(std::optional<StatRecord> submittedStat,
                           std::optional<Stats::AggregatedStat> aggregatedStat)
        : _submittedStat(std::move(submittedStat)), _aggregatedStat(std::move(aggregatedStat)) {}

    const std::optional<StatRecord>& SubmittedStat() const { return _submittedStat; }
    // Stats:: is needed because the accessor's name hides the type inside this class.
    const std::optional<Stats::AggregatedStat>& AggregatedStat() const { return _aggregatedStat; }

  private:
    std::optional<StatRecord> _submittedStat;
    std::optional<Stats::AggregatedStat> _aggregatedStat;
};

}  // namespace Plenvo::Games::Progression::Stats

namespace Plenvo::Games::Progression::Leaderboards {

class LeaderboardEntry {
  public:
    LeaderboardEntry() = default;
    // Position and rank are both int and stand side by side, so a swapped pair still compiles.
    LeaderboardEntry(int position, int rank, std::int64_t score, Player::Profiles::Profile profile)
        : _profile(std::move(profile)), _position(position), _rank(rank), _score(score) {}

    const Player::Profiles::Profile& Profile() const { return _profile; }
    int Position() const { return _position; }
    int Rank() const { return _rank; }
    std::int64_t Score() const { return _score; }

  private:
    Player::Profiles::Profile _profile;
    int _position = 0;
    int _rank = 0;
    // Wider than a stat's int value: a score of 3,000,000,000 fits here but not in a 32-bit int.
    std::int64_t _score = 0;
};

class LeaderboardEntryPage {
  public:
    LeaderboardEntryPage() = default;
    // The parameters run from start to end, while the initialisers follow the order of the fields,
    // which is the order C++ initialises them in. The two cursors share a type, as do the two
    // flags, so a swapped pair still compiles: a first page with more after it takes false, then
    // true.
    LeaderboardEntryPage(std::string startCursor, std::string endCursor, bool hasMoreBeforeStart,
                         bool hasMoreAfterEnd, std::vector<LeaderboardEntry> leaderboardEntries)
        : _endCursor(std::move(endCursor)),
          _hasMoreAfterEnd(hasMoreAfterEnd),
          _hasMoreBeforeStart(hasMoreBeforeStart),
          _leaderboardEntries(std::move(leaderboardEntries)),
          _startCursor(std::move(startCursor)) {}

    const std::string& EndCursor() const { return _endCursor; }
    bool HasMoreAfterEnd() const { return _hasMoreAfterEnd; }
    bool HasMoreBeforeStart() const { return _hasMoreBeforeStart; }
    // A reference into the page, valid only while the page lives; copy the entries that must
    // outlast it.
    const std::vector<LeaderboardEntry>& LeaderboardEntries() const { return _leaderboardEntries; }
    const std::string& StartCursor() const { return _startCursor; }

  private:
    std::string _endCursor;
    bool _hasMoreAfterEnd = false;
    bool _hasMoreBeforeStart = false;
    std::vector<LeaderboardEntry> _leaderboardEntries;
    std::string _startCursor;
};

/// A value record.
class LeaderboardInfo {
  public:
    LeaderboardInfo() = default;
    LeaderboardInfo(int count, std::string name) : _count(count), _name(std::move(name)) {}

    /// The number of entries.
    int Count() const { return _count; }
    const std::string& Name() const { return _name; }

  private:
    int _count = 0;
    std::string _name;
};

}  // namespace Plenvo::Games::Progression::Leaderboards

namespace Plenvo::Games::Progression::Achievements {

class Achievement {
  public:
    Achievement() = default;
    Achievement(std::string name, bool isLocked) : _name(std::move(name)), _isLocked(isLocked) {}

    const std::string& Name() const { return _name; }
    bool IsLocked() const { return _isLocked; }

  private:
    std::string _name;
    // A default-made achievement reads as not locked, with an empty name.
    bool _isLocked = false;
};

}  // namespace Plenvo::Games::Progression::Achievements
