#pragma once
// Rules of the siliciclastic and fragmentary-matrix descriptions of a thin
// section, apart from any window: how their numbers are read, the order of
// the tests of one box, and the 100 % rule of a siliciclastic description's
// matrix and cements. The windows show the messages. Also what the two
// description windows with a cement list share.

#include "RecordWindow.h"
#include "db/Database.h"

#include <QString>
#include <optional>

class QPushButton;

namespace msgSedimentoMicro {
inline const QString semAmostra = QStringLiteral("Não há amostra selecionada.");
inline const QString somaExcedeu = QStringLiteral("Soma %matriz + %cimento excedeu 100%.");
inline const QString percentagemAcima = QStringLiteral("PERCENTAGEM acima do valor.");
} // namespace msgSedimentoMicro

// A number typed into a description's box: blanks around it ignored, ","
// as the decimal separator. `valor` is what is stored; `inteiro` is the value
// rounded to a whole number, a half to the even neighbour (2,5 -> 2), and is
// what the range tests compare.
struct NumeroDigitado {
    enum Estado { Vazio, NaoNumerico, Ok };
    Estado estado = Vazio;
    double valor = 0;
    double inteiro = 0;
};
NumeroDigitado leNumeroDigitado(const QString &texto);

// The tests of a share that needs its kind chosen (the matrix share needs
// a matrix nature, the porosity share a porosity type), in their order.
enum class FalhaPercentual {
    Nenhuma,
    NaoNumerico,   // not blank and not a number
    Invalido,      // below 1
    SemTipo,       // given without its kind
    Vazio,         // the kind chosen, the share not given
    AcimaDoValor,  // above 100
};
FalhaPercentual conferePercentualComTipo(const QString &texto, bool tipoEscolhido);

// The tests of a fragmentary description's number: any number up to 100
// (no lower bound), or blank.
enum class FalhaFragmentaria { Nenhuma, NaoNumerico, AcimaDoValor };
FalhaFragmentaria confereNumeroFragmentaria(const QString &texto);

// Sum of the cement shares of a siliciclastic description; nothing when it
// has no cement.
std::optional<double> somaCimentos(db::Connection &cn, qint64 descricao);
// Whether the matrix share (its whole number, 0 without one) and the stored
// cements of the description stay within 100 %: the total is rounded to a
// whole number as the shares are, so exactly 100 passes.
bool matrizECimentosCabem(db::Connection &cn, qint64 descricao, double matriz);

// "&Natureza Cimento" of a description whose key is `pk`.
void abreCimentos(qint64 pk, const std::function<void()> &abreLista);
// Alt+N is "&Novo"'s while editing (behind "&Confirmar") and the cement
// button's while browsing, so the two never share the key.
void atalhoDoCimento(QPushButton *cmdNatCim, bool navegar);
