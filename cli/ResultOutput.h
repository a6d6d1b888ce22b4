#pragma once

#include "Sniff.h"
#include "Workspace.h"

#include <QByteArray>

// The result grid as text: tab-separated rows, or a JSON document with the
// cell texts and colours.
QByteArray resultAsTsv(const korvane::SniffResult &result);
QByteArray resultAsJson(const korvane::Workspace &ws, const korvane::SniffResult &result);
