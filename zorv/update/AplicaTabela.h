#pragma once
// Application of a table-update file (as stored by the download) to the
// chosen local databases: all or nothing. Each chosen database gets one
// transaction; they are committed only when every one of them ran every
// line. A refused or failing line, a file with no statement or a file that
// cannot be read leaves every copy as it was. The file is deleted at the
// end whatever the outcome.
//
// File: Windows-1252 text, a line ends at CR LF or CR (a lone LF stays in
// the statement), one statement a line, empty lines skipped. A line that
// contains "bb_subst_mineral" runs only on the mineral-occurrence database.
// Each line may hold one statement only: INSERT, UPDATE or DELETE of the
// reloaded table (or of BB_SUBST_MINERAL for the lines routed to the
// mineral-occurrence database), and a line that writes nothing (a bare read)
// is refused; what else a line may do (the tables it reads, the functions it
// calls, its limits) is the table of RegrasLinha.h. After its lines the
// refreshed lookups of each database may not hold more than
// kLimiteConsultasBanco. The whole file has a deadline: a statement still
// running when it passes (a read that never ends), or users' passwords not
// hashed by then, refuse the file like any other.
//
// The map-sheet update file (update_bd/bv_bb_base_cartografica_update.txt,
// or a download's own file made beside that name) starts with a header line, the total for the progress captions, a whole
// number from 1 to 32767; any other header refuses the file.

#include "RegrasLinha.h"

#include <QDeadlineTimer>
#include <QString>
#include <chrono>
#include <functional>

struct ResultadoAplicacao {
    bool aplicada = false;
    int linha = 0;   // the line that made it fail (1-based), 0 when none
    QString motivo;  // for logs, never with file contents of the users table
    bool tempoEsgotado = false; // refused because the deadline passed
    bool desistida = false;     // the wait for a held file was given up: nothing applied
};

// A good file of the largest table (some 30,000 lines) applies in well
// under a second; ten seconds leave room for a slow machine.
inline constexpr std::chrono::milliseconds kPrazoAplicacao{10'000};

// Receives each progress caption of the map-sheet update file; the caller
// sets its status line and lets the window repaint.
using CaptionProgresso = std::function<void(const QString &)>;

// recargaTotal: the table is emptied first in every chosen database; rows
// that the file does not bring back but local records still reference are
// kept. Reloading bv_usuarios stores the passwords hashed.
ResultadoAplicacao AplicaAtualizacaoTabela(const QString &caminho, const QString &tabela, bool principal, bool recMin,
                                           bool petrografia, bool recargaTotal,
                                           const CaptionProgresso &progresso = {},
                                           QDeadlineTimer prazo = QDeadlineTimer(kPrazoAplicacao));

// The progress step of the map-sheet update file: total / 100, halves to
// the even neighbour.
int passoProgresso(int total);
