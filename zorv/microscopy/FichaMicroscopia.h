#pragma once
// What the descriptions of a thin section opened by the microscopy hub
// share: caption and "Sedimento" tool tips, inputs emptied before a load,
// the single-row variant, the hub as the parent.

#include "RecordWindow.h"

RecordWindow::Ficha fichaDescritor(const QString &titulo, const QString &tabela, const QString &chave);
