// Which flag picture of FLAG.ZIP belongs to which country or region (FLAG.INF).
#pragma once

#include <QString>
#include <vector>

namespace zentavo {

struct FlagRow {
    QString code;    // ISO 3-letter country code
    QString country; // empty for a code-only row
    QString region;  // empty unless the row is a region's
    QString flagFile1, flagFile2;

    // The picture to show: with two files, the first (the region's) when state flags are
    // on, else the second; otherwise the first. Empty for none.
    const QString& Picture(bool showStateFlag) const {
        if (!flagFile2.isEmpty())
            return showStateFlag ? flagFile1 : flagFile2;
        return flagFile1;
    }
};

class FlagTable {
public:
    static constexpr int kMaxRows = 500;

    int FlagCount() const { return static_cast<int>(rows.size()); }
    const FlagRow& operator[](int row) const { return rows[static_cast<size_t>(row - 1)]; }
    bool Valid(int row) const { return row >= 1 && row <= FlagCount(); }

    std::vector<FlagRow> rows; // in file order
};

} // namespace zentavo
