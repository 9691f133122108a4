#pragma once

#include "formscenarios.h"

#include <QTest>

// FormScenarios::pressRows() as a Qt Test data table: one column, "row", the index of each.
inline void addPressRowsData()
{
    QTest::addColumn<int>("row");
    const std::vector<FormScenarios::PressRow> rows = FormScenarios::pressRows();
    for (std::size_t row = 0; row < rows.size(); ++row)
        QTest::newRow(rows[row].name) << int(row);
}
