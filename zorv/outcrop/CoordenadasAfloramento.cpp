/*
 * Builds the outcrop window's coordinate frame and keeps its rules. The constructor lays out the
 * field number, the latitude with its "Norte?" box, the longitude, altitude, datum and the
 * read-only sheet box, and fits each box with a key filter. Typing a coordinate clears the sheet.
 * Leaving a coordinate box or toggling "Norte?" calls regraFolha, which looks the sheet up through
 * leEMostra and keeps its COD_FOLHA in m_codFolha; mostraGravada does the same for a stored code.
 * The window's save calls confereNumero and confere, which show a message and focus the offending
 * box on a refusal, and m_rejeitada records which coordinate failed.
 */
#include "CoordenadasAfloramento.h"

#include "AfloramentoCampos.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Declaracoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"
#include "SessaoUsuario.h"
#include "Teclado.h"

#include "LookupCombo.h"
#include "Montagem.h"
#include "RegrasAfloramento.h"
#include "db/Borda.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
const QString kMsgCoordenadas = QStringLiteral("O preenchimento dos campos de COORDENADA é obrigatório.");
} // namespace

CoordenadasAfloramento::CoordenadasAfloramento(QWidget *janela, std::function<QString()> prefixo) : QObject(janela)
{
    QGridLayout *g;
    QWidget *pai = janela;
    quadro = grupo(pai, QStringLiteral("  Posição em Coordenadas  "), &g);
    // Every box of the frame gets a normal font weight and a fixed width, scaled by tw.
    const auto caixa = [pai](const char *nome, int maximo, int largura) {
        QLineEdit *t = caixaTexto(pai, QString::fromLatin1(nome), maximo);
        t->setStyleSheet(QStringLiteral("font-weight: normal;"));
        t->setFixedWidth(tw(largura));
        return t;
    };
    txtCodBrelvo = caixa("txtCodBrelvo", 0, 1500);
    marcaCampoMascarado(txtCodBrelvo);
    // The filter becomes a child of the box, so no pointer to it is kept. The prefix function is
    // moved into the filter.
    new FiltroNumeroCampo(txtCodBrelvo, std::move(prefixo));
    txtLatitude = caixa("txtLatitude", 11, 1500);
    txtLongitude = caixa("txtLongitude", 11, 1500);
    chkHNorte = new QCheckBox(QStringLiteral("Norte?"), pai);
    chkHNorte->setObjectName(QStringLiteral("chkHNorte"));
    chkHNorte->setStyleSheet(QStringLiteral("font-weight: normal;"));
    txtAltitude = caixa("txtAltitude", 6, 900);
    new FiltroValor(txtAltitude, FiltroValor::Decimal, QStringLiteral("Valor inválido"));
    auto *lblAltitude = rotulo(pai, QStringLiteral(" metros"));
    cbDatum = new LookupCombo(QStringLiteral("cbDatum"), LookupCombo::Lista, pai);
    cbDatum->setStyleSheet(QStringLiteral("font-weight: normal;"));
    cbDatum->setMinimumWidth(tw(2200));
    txtBaseCart = caixa("txtBaseCart", 0, 2200);
    txtBaseCart->setReadOnly(true); // only the sheet lookup writes it
    par(g, 0, 0, pai, QStringLiteral("Número de campo*"), txtCodBrelvo);
    par(g, 0, 1, pai, QStringLiteral("Latitude*"), txtLatitude);
    g->addWidget(chkHNorte, 1, 2);
    par(g, 0, 3, pai, QStringLiteral("Longitude*"), txtLongitude);
    // Tab follows the screen: "Norte?" belongs to the latitude.
    QWidget::setTabOrder(txtLatitude, chkHNorte);
    QWidget::setTabOrder(chkHNorte, txtLongitude);
    par(g, 0, 4, pai, QStringLiteral("Altitude"), comUnidade(pai, txtAltitude, lblAltitude));
    par(g, 0, 5, pai, QStringLiteral("Datum*"), cbDatum);
    auto *exemplo = rotulo(pai, QStringLiteral("Ex.: AR-0001A"));
    exemplo->setStyleSheet(QStringLiteral("font-weight: normal; color: #505050;"));
    g->addWidget(exemplo, 2, 0, Qt::AlignTop);
    par(g, 2, 1, pai, QStringLiteral("Base cartográfica*"), txtBaseCart, 2);
    g->setColumnStretch(6, 1);

    // Both coordinates get the Coordenada key rule, this object's focus-out watch through
    // eventFilter, and the change rule that empties and re-enables the sheet box.
    for (QLineEdit *t : {txtLatitude, txtLongitude}) {
        new FiltroValor(t, FiltroValor::Coordenada);
        t->installEventFilter(this);
        // Change rule: a new coordinate has no sheet until the lookup runs.
        db::liga(t, &QLineEdit::textChanged, this, [this] {
            txtBaseCart->clear();
            txtBaseCart->setEnabled(true);
        });
    }
    // Toggling the hemisphere redoes the lookup. Passing false means that a position outside every
    // sheet empties the longitude box.
    db::liga(chkHNorte, &QCheckBox::toggled, this, [this] { regraFolha(false); });
}

bool CoordenadasAfloramento::eventFilter(QObject *alvo, QEvent *evento)
{
    // The event is never consumed here; the watch only reacts to the box being left.
    if ((alvo == txtLatitude || alvo == txtLongitude) && saiuDaCaixa(evento))
        regraFolha(alvo == txtLatitude);
    return QObject::eventFilter(alvo, evento);
}

void CoordenadasAfloramento::mostraGravada(const QString &codFolha)
{
    m_codFolha = codFolha;
    const qint64 codigo = qint64(codFolha.toDouble());
    // Given up: never the sheet of the row shown before.
    const auto volta = [this] { txtBaseCart->clear(); };
    leEMostra([codigo] { return folhaPorCodigo(cnPrincipal, codigo); },
              [this](const std::optional<QString> &folha) {
                  if (folha)
                      txtBaseCart->setText(*folha);
              },
              contaFalha(frase::execucao), volta);
    // The box is disabled whatever the read's outcome, so a stored sheet cannot be typed over.
    txtBaseCart->setEnabled(false);
}

void CoordenadasAfloramento::regraFolha(bool latitude)
{
    // While the window writes the boxes itself, no lookup runs, so showing a row does not replace
    // its stored sheet.
    if (silencio)
        return;
    const QString lat = txtLatitude->text(), lon = txtLongitude->text();
    // With either coordinate blank there is nothing to look up, and the previous sheet code is
    // kept.
    if (lat.trimmed().isEmpty() || lon.trimmed().isEmpty())
        return;
    const bool norte = chkHNorte->isChecked();
    // The old code is dropped before the read, so a failed or refused lookup leaves no sheet code.
    m_codFolha.clear();
    const auto mostra = [this, latitude](const std::optional<FolhaDaPosicao> &folha) {
        if (folha) {
            m_codFolha = QString::number(folha->codigo);
            txtBaseCart->setText(folha->internacional);
            txtBaseCart->setEnabled(false);
            return;
        }
        txtBaseCart->clear();
        // Clearing the coordinate box also fires its change rule, which clears the sheet box and
        // enables it again.
        QLineEdit *caixa = latitude ? txtLatitude : txtLongitude;
        caixa->clear();
        MsgInformacao(kMsgFolhaForaDoBrasil);
        caixa->setFocus();
    };
    // Given up: the position has no sheet until the lookup runs again; the
    // coordinates stay as typed, with no box of the rule.
    const auto volta = [this] {
        txtBaseCart->clear();
        txtBaseCart->setEnabled(true);
    };
    leEMostra([&] { return folhaDaPosicao(cnPrincipal, strUsuario, lat, lon, norte); }, mostra,
              [this](const std::exception &e) {
                  contaFalha(frase::execucao)(e);
                  txtBaseCart->clear();
              },
              volta);
}

CoordenadaRejeitada CoordenadasAfloramento::VerifCoord(int varint, int varintlon)
{
    // The hemisphere is read from the check box at the moment of the call.
    const CoordenadaRejeitada r = verificaCoordenadas(chkHNorte->isChecked(), varint, varintlon);
    if (r != CoordenadaRejeitada::Nenhuma)
        MsgCaixa(MsgIcone::Aviso, kTituloAtencao, kMsgCoordenadasInvalidas);
    return r;
}

bool CoordenadasAfloramento::confereNumero()
{
    // A number left in the box without leaving it gets the padding too.
    const QString completo = NumeroCampo::completa(txtCodBrelvo->text());
    if (completo != txtCodBrelvo->text())
        txtCodBrelvo->setText(completo);
    // Only the padded text is judged. For example, a number with too few digits after padding is
    // refused, and the focus returns to the box.
    if (NumeroCampo::completo(completo))
        return true;
    MsgInformacao(kMsgNumeroIncompleto);
    txtCodBrelvo->setFocus();
    return false;
}

bool CoordenadasAfloramento::confere()
{
    // The reset comes first, so a passing check leaves Nenhuma and rejeitada() reflects only this
    // call.
    m_rejeitada = CoordenadaRejeitada::Nenhuma;
    if (txtLatitude->text().isEmpty() || txtLongitude->text().isEmpty()) {
        MsgInformacao(kMsgCoordenadas);
        txtLatitude->setFocus();
        return false;
    }
    const auto lat = grausInteiros(txtLatitude->text());
    const auto lon = grausInteiros(txtLongitude->text());
    if (!lat || !lon) {
        // Nothing (or no number) before the ",": no whole degrees to check.
        MsgCaixa(MsgIcone::Aviso, kTituloAtencao, kMsgCoordenadasInvalidas);
        // When both coordinates fail to parse, the latitude is the one reported and focused.
        m_rejeitada = !lat ? CoordenadaRejeitada::Latitude : CoordenadaRejeitada::Longitude;
    } else {
        m_rejeitada = VerifCoord(*lat, *lon);
    }
    // On a refusal the message has already been shown, either above or by VerifCoord; only the
    // focus moves here.
    if (m_rejeitada == CoordenadaRejeitada::Nenhuma)
        return true;
    (m_rejeitada == CoordenadaRejeitada::Latitude ? txtLatitude : txtLongitude)->setFocus();
    return false;
}
