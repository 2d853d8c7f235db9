/*
 * Reads a description box's number into the value to store and its whole-number form, then runs
 * each box's tests in a fixed order so that only the first failure is reported. It also checks a
 * siliciclastic description's matrix against the sum of its stored cements. The cement button
 * refuses a description that is not stored before it opens the list, and its Alt+N shortcut
 * follows the window's mode.
 */
#include "RegrasSedimentoMicro.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "RegrasMicroscopia.h"

#include <QPushButton>
#include <cmath>

NumeroDigitado leNumeroDigitado(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    const auto v = lerDecimal(texto);
    // An infinite or NaN value counts as not a number, so no such value reaches the range tests.
    if (!v || !std::isfinite(*v))
        return {NumeroDigitado::NaoNumerico, 0, 0};
    return {NumeroDigitado::Ok, *v, arredondaPar(*v)};
}

FalhaPercentual conferePercentualComTipo(const QString &texto, bool tipoEscolhido)
{
    const NumeroDigitado n = leNumeroDigitado(texto);
    if (n.estado == NumeroDigitado::NaoNumerico)
        return FalhaPercentual::NaoNumerico;
    // Because the tests run in this order, "0" with no kind chosen is reported as Invalido rather
    // than SemTipo, and "150" with no kind is reported as SemTipo before AcimaDoValor.
    if (n.estado == NumeroDigitado::Ok && n.inteiro < 1)
        return FalhaPercentual::Invalido;
    if (n.estado == NumeroDigitado::Ok && !tipoEscolhido)
        return FalhaPercentual::SemTipo;
    // A blank share with no kind chosen falls through to Nenhuma, so leaving both out is accepted.
    if (n.estado == NumeroDigitado::Vazio && tipoEscolhido)
        return FalhaPercentual::Vazio;
    if (n.estado == NumeroDigitado::Ok && n.inteiro > 100)
        return FalhaPercentual::AcimaDoValor;
    return FalhaPercentual::Nenhuma;
}

FalhaFragmentaria confereNumeroFragmentaria(const QString &texto)
{
    const NumeroDigitado n = leNumeroDigitado(texto);
    if (n.estado == NumeroDigitado::NaoNumerico)
        return FalhaFragmentaria::NaoNumerico;
    // There is no lower bound: "-5" passes, and a blank box passes as Nenhuma.
    if (n.estado == NumeroDigitado::Ok && n.inteiro > 100)
        return FalhaFragmentaria::AcimaDoValor;
    return FalhaFragmentaria::Nenhuma;
}

std::optional<double> somaCimentos(db::Connection &cn, qint64 descricao)
{
    const auto soma = cn.scalar(QStringLiteral("SELECT SUM(NUM_PERC_CIMENTO) FROM PET_SED_SILICLAST_CIMENTO "
                                               "WHERE COD_MICRO_SED_SILICI = ?1"),
                                {descricao});
    // SQL SUM over no rows yields NULL, so a description without cements gives nothing here, and
    // so does an absent result.
    if (!soma || soma->isNull())
        return std::nullopt;
    return soma->toDouble();
}

bool matrizECimentosCabem(db::Connection &cn, qint64 descricao, double matriz)
{
    const auto cimentos = somaCimentos(cn, descricao);
    // Only a sum with cements is rounded before the test. For example, a matrix of 60 and cements
    // of 40,4 give 100,4, which rounds to 100 and passes.
    const double total = cimentos ? arredondaPar(matriz + *cimentos) : matriz;
    return total <= 100;
}

void abreCimentos(qint64 pk, const std::function<void()> &abreLista)
{
    // The cements belong to a stored description.
    if (pk <= 0) {
        // With a key at or below 0 the list opener is never called.
        MsgInformacao(msgSedimentoMicro::semAmostra);
        return;
    }
    abreLista();
}

void atalhoDoCimento(QPushButton *cmdNatCim, bool navegar)
{
    // An empty QKeySequence takes the shortcut off the button while editing.
    cmdNatCim->setShortcut(navegar ? QKeySequence(Qt::ALT | Qt::Key_N) : QKeySequence());
}
