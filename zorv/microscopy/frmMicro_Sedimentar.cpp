/*
 * Builds and checks the hub's siliciclastic description editor. The constructor lays out the
 * lookups, the two share boxes, the oil combo and the cement button, then declares the stored
 * columns with their checks. confereParte turns a failed share check into a refusal, and
 * confereGravados runs at save time to test the matrix share against the description's stored
 * cements. aoMostrar restores what combo signals undid while a row was being shown, and
 * aoHabilitar ties the oil combo and the cement button to browsing or editing.
 */
#include "frmMicro_Sedimentar.h"

#include "CimentosDescricao.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "RegrasSedimentoMicro.h"
#include "db/Borda.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The stored values of IND_PRESENCA_OLEO_BETUME: valorOleo writes them and aoMostrar compares
// against them, so both must keep this exact spelling.
const QString kOleoSim = QStringLiteral("sim");
const QString kOleoNao = QStringLiteral("nao");

} // namespace

// The descriptor is the thin section's: rows go to PET_MICRO_SED_SILICICLASTICA, keyed by
// COD_MICRO_SED_SILICI, with combos 3900 wide and no fixed width.
frmMicro_Sedimentar::frmMicro_Sedimentar()
    : EditorDoHubT(QStringLiteral("frmMicro_Sedimentar"),
                   descritorDaLamina({.titulo = QStringLiteral("Microscopia"),
                                      .quadro = QStringLiteral(" Cadastrar Sedimentar"),
                                      .tabela = QStringLiteral("PET_MICRO_SED_SILICICLASTICA"),
                                      .chave = QStringLiteral("COD_MICRO_SED_SILICI"),
                                      .larguraCombo = 3900,
                                      .larguraFixa = false}))
{
    // cmdNatCim_Click passes the current key pk to abreCimentos, so the cements opened belong to
    // the row on screen; aoHabilitar sets the button's state through atalhoDoCimento.
    cmdNatCim = botaoExtra(QStringLiteral("cmdNatCim"), QStringLiteral("&Natureza Cimento"),
                           QStringLiteral("Incluir Natureza do Cimento"), true);
    db::liga(cmdNatCim, &QPushButton::clicked, this, &frmMicro_Sedimentar::cmdNatCim_Click);

    // A share's label is indented under its kind's.
    auto novaCaixa = [this](const QString &nome, QLabel *&rotuloCaixa, const QString &rotuloNome,
                            const QString &texto) {
        // Sized by caixaTexto for three characters, the same count that gives the feldspar share
        // box five.
        QLineEdit *t = caixaTexto(this, nome, 3);
        t->setFixedWidth(tw(855));
        // The label is handed back through rotuloCaixa so the kind's signal handler below can
        // rewrite its text, adding or dropping the "*".
        rotuloCaixa = rotulo(this, texto);
        rotuloCaixa->setObjectName(rotuloNome);
        rotuloCaixa->setIndent(tw(300));
        quadro()->addRow(rotuloCaixa, t);
        return t;
    };
    // Plain lists without type-ahead; a "*" in a label is only text, and the requirement itself
    // comes from obrigatorio below.
    auto lista = [this](const QString &nome, const QString &rotulo) {
        return novoCombo(nome, rotulo, LookupCombo::Lista);
    };
    cbSelecionamento = lista(QStringLiteral("cbSelecionamento"), QStringLiteral("Seleção:*"));
    cbArredondamento = lista(QStringLiteral("cbArredondamento"), QStringLiteral("Arredondamento:*"));
    cbEsfericidade = lista(QStringLiteral("cbEsfericidade"), QStringLiteral("Esfericidade:*"));
    cbMatTextual = lista(QStringLiteral("cbMatTextual"), QStringLiteral("Maturidade Textural:"));
    cbMatCompo = lista(QStringLiteral("cbMatCompo"), QStringLiteral("Maturidade Composicional:"));
    cbNatMatriz = lista(QStringLiteral("cbNatMatriz"), QStringLiteral("Natureza da Matriz:"));
    txtPerMatriz = novaCaixa(QStringLiteral("txtPerMatriz"), Label10, QStringLiteral("Label10"),
                             QStringLiteral("Percentual Matriz:"));
    cbPoros = lista(QStringLiteral("cbPoros"), QStringLiteral("Porosidade Tipo:"));
    txtPerPoros = novaCaixa(QStringLiteral("txtPerPoros"), Label11, QStringLiteral("Label11"),
                            QStringLiteral("Percentual Porosidade:"));
    cbCompact = lista(QStringLiteral("cbCompact"), QStringLiteral("Compactação:"));
    cbEmpacotamento = lista(QStringLiteral("cbEmpacotamento"), QStringLiteral("Empacotamento:"));
    // A plain QComboBox, not a lookup: the two answers are fixed (item data 0 is yes, 1 is no),
    // and index -1 means no answer, which is how the window starts.
    cbOleo = new QComboBox(this);
    cbOleo->setObjectName(QStringLiteral("cbOleo"));
    cbOleo->addItem(QStringLiteral("Sim"), 0);
    cbOleo->addItem(QStringLiteral("Não"), 1);
    cbOleo->setCurrentIndex(-1);
    cbOleo->setFixedWidth(tw(930));
    quadro()->addRow(QStringLiteral("Presença Oleo/Betume:"), cbOleo);
    // The only list given its own width, 2640.
    cbOrdEventos = novoCombo(QStringLiteral("cbOrdEventos"), QStringLiteral("Ordem Sequencial Eventos/Diagenéticos:"),
                             LookupCombo::Lista, 2640);

    // Declared in the order of the save's tests (the two shares first, then
    // the required lookups), which is also the order the stored row is shown
    // in: the shares reach their boxes before their kinds are chosen.
    m_matriz = &decimal(txtPerMatriz, QStringLiteral("NUM_PERCENTUAL_MATRIZ")).semNumero().regra([this] {
        return confereMatriz();
    });
    decimal(txtPerPoros, QStringLiteral("NUM_PERCENTUAL_POROSIDADE")).semNumero().regra([this] {
        return conferePorosidade();
    });
    // The three lists passed false and marked obrigatorio get no blank entry and must be chosen;
    // the others pass true, which gives them a blank entry so a choice can be undone.
    lookupDe(cbSelecionamento, QStringLiteral("COD_SELECAO"),
             {QStringLiteral("BB_SELECIONAMENTO"), QStringLiteral("COD_SELECIONAMENTO"),
              QStringLiteral("DES_SELECIONAMENTO")},
             false)
        .obrigatorio(QStringLiteral("SELEÇÂO"));
    lookupDe(cbArredondamento, QStringLiteral("COD_ARREDONDAMENTO"),
             {QStringLiteral("BB_ARREDONDAMENTO"), QStringLiteral("COD_ARREDONDAMENTO"),
              QStringLiteral("DES_ARREDONDAMENTO")},
             false)
        .obrigatorio(QStringLiteral("ARREDONDAMENTO"));
    lookupDe(cbEsfericidade, QStringLiteral("COD_ESFERICIDADE"),
             {QStringLiteral("BB_ESFERICIDADE"), QStringLiteral("COD_ESFERICIDADE"),
              QStringLiteral("DES_ESFERICIDADE")},
             false)
        .obrigatorio(QStringLiteral("ESFERICIDADE"));
    // Both maturities read one lookup source, each storing into its own column.
    const Fonte maturidade{QStringLiteral("BB_MATURIDADE"), QStringLiteral("COD_MATURIDADE"),
                           QStringLiteral("DES_MATURIDADE")};
    lookupDe(cbMatTextual, QStringLiteral("COD_MATURIDADE_TEXTURAL"), maturidade, true);
    lookupDe(cbMatCompo, QStringLiteral("COD_MATURIDADE_COMPOSICIONAL"), maturidade, true);
    lookupDe(cbNatMatriz, QStringLiteral("COD_NATUREZA_MATRIZ"),
             {QStringLiteral("BB_NAT_MATRIZ"), QStringLiteral("COD_NATUREZA_MATRIZ"),
              QStringLiteral("DES_NATUREZA_MATRIZ")},
             true);
    lookupDe(cbPoros, QStringLiteral("COD_POROSIDADE_TIPO"),
             {QStringLiteral("BB_POROSIDADE"), QStringLiteral("COD_POROSIDADE"),
              QStringLiteral("DES_POROSIDADE")},
             true);
    lookupDe(cbCompact, QStringLiteral("COD_COMPACTACAO"),
             {QStringLiteral("BB_COMPACTACAO"), QStringLiteral("COD_COMPACTACAO"),
              QStringLiteral("DES_COMPACTACAO")},
             true);
    lookupDe(cbEmpacotamento, QStringLiteral("COD_EMPACOTAMENTO"),
             {QStringLiteral("BB_EMPACOTAMENTO"), QStringLiteral("COD_EMPACOTAMENTO"),
              QStringLiteral("DES_EMPACOTAMENTO")},
             true);
    // Not tied to a widget: at save the column gets whatever valorOleo computes, and aoMostrar
    // reads it back.
    valor(QStringLiteral("IND_PRESENCA_OLEO_BETUME"), [this] { return valorOleo(); });
    lookupDe(cbOrdEventos, QStringLiteral("COD_EVENT_DIAGENE"),
             {QStringLiteral("BB_EVENTO_DIAGENETICO"), QStringLiteral("COD_EVENTO_DIAGENE"),
              QStringLiteral("DES_EVENTO_DIAGENE")},
             true);

    // A share goes with its kind: without one the box is emptied and its
    // label loses the "*", whoever changed the choice (the user, the
    // clearing of the window, a row shown).
    auto liga = [this](LookupCombo *tipo, QLineEdit *caixa, QLabel *rotuloCaixa, const QString &texto) {
        // Hooked to currentIndexChanged, so it runs on every index change; the handler captures
        // the widgets and the text, not the window.
        db::liga(tipo, &QComboBox::currentIndexChanged, this, [tipo, caixa, rotuloCaixa, texto] {
            if (tipo->escolhido()) {
                rotuloCaixa->setText(texto + QStringLiteral("*:"));
            } else {
                caixa->clear();
                rotuloCaixa->setText(texto + QStringLiteral(":"));
            }
        });
    };
    // Choosing a matrix nature shows "Percentual Matriz*:"; clearing it empties txtPerMatriz and
    // shows "Percentual Matriz:".
    liga(cbNatMatriz, txtPerMatriz, Label10, QStringLiteral("Percentual Matriz"));
    liga(cbPoros, txtPerPoros, Label11, QStringLiteral("Percentual Porosidade"));
}

// Asks conferePercentualComTipo about the typed text and about whether the kind is filled, then
// maps each failure to a refusal. Every failure except SemTipo empties the box and points at it.
// SemTipo, a share typed without its kind, keeps the text and points at the kind's combo instead.
// Nenhuma passes.
bool frmMicro_Sedimentar::confereParte(QLineEdit *caixa, LookupCombo *tipo, const QString &campo,
                                        const QString &campoTipo)
{
    // Empties the box before refusing, so the user retypes from blank.
    const auto recusaVazia = [&](const QString &mensagem) {
        caixa->clear();
        return recusa(caixa, mensagem);
    };
    switch (conferePercentualComTipo(caixa->text(), preenchido(tipo))) {
    case FalhaPercentual::NaoNumerico:
        return recusaVazia(frase::numerico);
    case FalhaPercentual::Invalido:
        return recusaVazia(QStringLiteral("O valor do campo %1 é inválido.").arg(campo));
    case FalhaPercentual::SemTipo:
        return recusa(tipo, QStringLiteral("O campo %1 não deve ser informado se o campo %2 não estiver preenchido.")
                                .arg(campo, campoTipo));
    case FalhaPercentual::Vazio:
        return recusaVazia(QStringLiteral("O campo %1 deve ser preenchido.").arg(campo));
    case FalhaPercentual::AcimaDoValor:
        return recusaVazia(QStringLiteral("%1 acima do valor.").arg(campo));
    case FalhaPercentual::Nenhuma:
        break;
    }
    return true;
}

bool frmMicro_Sedimentar::confereMatriz()
{
    return confereParte(txtPerMatriz, cbNatMatriz, QStringLiteral("PERCENTUAL MATRIZ"), QStringLiteral("NATUREZA MATRIZ"));
}

// Runs during the save on the save's connection and returns an Impedimento, aimed at the matrix
// box, when the matrix share and the stored cements do not fit together.
std::optional<RecordWindow::Impedimento> frmMicro_Sedimentar::confereGravados(db::Connection &cn, bool inclusao)
{
    // A new description has no cements. A stored one's, as stored now under
    // the save's lock (another user's cement counts), with the matrix as
    // this save writes it.
    if (inclusao)
        return std::nullopt;
    // The value to be written goes through screen formatting and the typed-number reader, so it is
    // read the same way as user input. A NULL or unreadable matrix counts as 0; for example, a
    // blank matrix tests the cements alone.
    const NumeroDigitado matriz = leNumeroDigitado(decimalParaTela(valorNaGravacao(*m_matriz, cn).toString()));
    // comFrase runs the database test under the execution message; a false result stops the save
    // with somaExcedeu on the matrix box.
    if (comFrase(frase::execucao, [&] {
            return matrizECimentosCabem(cn, pk, matriz.estado == NumeroDigitado::Ok ? matriz.inteiro : 0);
        }))
        return std::nullopt;
    return Impedimento{txtPerMatriz, msgSedimentoMicro::somaExcedeu, true};
}

bool frmMicro_Sedimentar::conferePorosidade()
{
    return confereParte(txtPerPoros, cbPoros, QStringLiteral("PERCENTUAL POROSIDADE"), QStringLiteral("POROSIDADE TIPO"));
}

// With no answer (index -1) this returns a default QString; otherwise item data 0 gives "sim" and
// any other data gives "nao".
db::Value frmMicro_Sedimentar::valorOleo() const
{
    if (cbOleo->currentIndex() < 0)
        return QString();
    return cbOleo->currentData().toInt() == 0 ? kOleoSim : kOleoNao;
}

void frmMicro_Sedimentar::aoMostrar()
{
    // The stored shares stand, whatever their kinds' combos did while they
    // were set (a kind no longer listed leaves its combo empty, not the box).
    for (QLineEdit *caixa : {txtPerMatriz, txtPerPoros}) {
        // Each box is paired with its own column; a NULL share leaves the box as the showing left
        // it.
        const db::Value v = rsT.valor(caixa == txtPerMatriz ? QStringLiteral("NUM_PERCENTUAL_MATRIZ")
                                                            : QStringLiteral("NUM_PERCENTUAL_POROSIDADE"));
        if (!v.isNull())
            caixa->setText(decimalParaTela(v.toString()));
    }
    const db::Value oleo = rsT.valor(QStringLiteral("IND_PRESENCA_OLEO_BETUME"));
    // A stored value other than "sim" or "nao" leaves the combo where it was.
    if (oleo.isNull())
        cbOleo->setCurrentIndex(-1);
    else if (oleo.toString() == kOleoSim)
        cbOleo->setCurrentIndex(cbOleo->findData(0));
    else if (oleo.toString() == kOleoNao)
        cbOleo->setCurrentIndex(cbOleo->findData(1));
}

// The oil combo is locked while browsing (navegar true) and open while editing; the cement
// button's state is left to atalhoDoCimento.
void frmMicro_Sedimentar::aoHabilitar(bool navegar)
{
    cbOleo->setEnabled(!navegar);
    atalhoDoCimento(cmdNatCim, navegar);
}

// Opens the cements of the row whose key is pk, passing abreCimentosSedimentar along.
void frmMicro_Sedimentar::cmdNatCim_Click() { abreCimentos(pk, abreCimentosSedimentar); }
