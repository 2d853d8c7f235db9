#pragma once
// The query database for GIS: eight fixed queries over the three databases,
// each written as one table (CONSULTA_01 .. CONSULTA_08) of bd/Consultas.db
// with the outcrops of the user's base sheet. Rules only; the export window
// reads its boxes and calls exportaConsultas.

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace exportacao {

// The database a query reads besides the main one (the outcrop table, with
// the coordinates and the sheet, is always the main database's).
enum class Fonte { Principal, RecMin, Petrografia };

struct Consulta {
    QString tabela;  // CONSULTA_01 ...
    QString titulo;  // the caption of its box in the export window
    Fonte fonte;
    // Columns with declared types, in order, for CREATE TABLE: GIS tools take
    // a field's type from them. Keys are BIGINT, which GDAL reads as 64-bit
    // (INTEGER it reads as 32-bit, clipping larger keys); coordinates REAL.
    QString colunas;
    // The SELECT whose rows fill the table, over the attached databases
    // principal, recmin and petrografia; ?1 is the user's base sheet.
    QString selecao;
};

inline constexpr int kNumConsultas = 8;
const std::array<Consulta, kNumConsultas> &consultas();

// Schema names the source databases are attached under.
inline const QString kEsquemaPrincipal = QStringLiteral("principal");
inline const QString kEsquemaRecMin = QStringLiteral("recmin");
inline const QString kEsquemaPetrografia = QStringLiteral("petrografia");

struct Bancos {
    QString principal;
    QString recMin;
    QString petrografia;
};

using Marcadas = std::array<bool, kNumConsultas>;

// Called between tables and, during a long statement, every few thousand
// steps of SQLite's virtual machine, so a window can repaint.
using Progresso = std::function<void()>;

// Writes the query database arquivoConsultas: drops the eight tables and
// writes the ticked ones, all in one transaction. A missing one is built
// whole under a name of this call's own (with its folder's sharing:
// shared/platform/ArquivoNovo) and only then named arquivoConsultas; when
// another user's export named one meanwhile, the export is written into
// that one. The source databases are attached read-only and never written.
// The progress is called once before they are attached. Throws on any
// failure (a statement, a locked or damaged file, a source database that
// does not open) and then leaves the file as it was before the call, or
// absent when it was absent and nobody else made it meanwhile: a failure
// or a give-up removes only this call's own file. Damage names the damaged
// source file (the DbError's arquivos, and the database layer's hook), not
// the query database the statements run on. A write of the query database refused
// for permission (Mensagens' semPermissao) names that file.
void exportaConsultas(const QString &arquivoConsultas, const Bancos &bancos, const QString &baseUsuario,
                      const Marcadas &marcadas, const Progresso &progresso = {});

// The SQL functions the queries use, registered on a connection:
//   coordenada(text)  a stored coordinate ("." decimal, optional sign) as
//                     REAL; NULL when empty, NULL or unreadable, never 0.
//   numeroTela(real)  a number as the program shows it ("12,5").
void registraFuncoes(db::Connection &cn);
std::optional<double> leCoordenada(const QString &texto);

} // namespace exportacao
