// What a file routine of the core did: done, or failed with the reason, which
// the error report shows. It asks to be looked at, and it has no conversion
// to bool, so that a check reads as what it asks.
#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace morvane {

class [[nodiscard]] TFileResult {
public:
    static TFileResult Done() { return TFileResult(std::nullopt); }
    static TFileResult Failed(QString reason) { return TFileResult(std::move(reason)); }

    bool IsDone() const { return !reason; }
    // Empty when done.
    QString Reason() const { return reason.value_or(QString()); }

private:
    explicit TFileResult(std::optional<QString> reason) : reason(std::move(reason)) {}

    std::optional<QString> reason;
};

} // namespace morvane
