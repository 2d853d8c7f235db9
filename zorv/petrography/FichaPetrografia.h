#pragma once
// The record lifecycle the windows on the petrography database share: no
// outcrop header boxes, "&OK" saves, a deleted row leaves the window empty
// and the delete button is hidden while editing. Each window sets what it
// does differently after the call.

#include "RecordWindow.h"

#include <functional>
#include <optional>

// A small editor opened from a list or a hub: a failed combo fill is a
// support report.
RecordWindow::Ficha fichaItemPetrografia(const QString &titulo, const QString &tabela, const QString &chave);

// A register window of the module (sample, thin section, mesoscopy): an
// insert failure has its own sentence, the delete question and a failed
// combo fill name the window.
RecordWindow::Ficha fichaPetrografia(const QString &titulo, const QString &tabela, const QString &chave);

// The row a window of the sample on screen opens on: what `busca` finds
// (read in a part of the load), or none (-1) after the support report of a
// failed read; nothing when the read was given up (the load ends there).
std::optional<qint64> linhaInicial(const std::function<qint64()> &busca);
