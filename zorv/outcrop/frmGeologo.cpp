/*
 * Runs the dialog that picks the responsible for an outcrop, either a geologist or a regional
 * unit, on behalf of the loaded frmAfloramento. On load, leCarga reads the list of people, the
 * outcrop's row and the stored responsible's initials, and mostraCarga shows them; for a stored
 * outcrop whose responsible is a unit, the list holds only units. The two option buttons reload
 * the list. Picking an entry without initials reveals the two-letter sigla box. Confirming reads
 * the chosen responsible's initials, works out the field-number prefix and whether a stored number
 * must take it, and hands both to the outcrop window through defineResponsavel. Cancelling closes
 * both windows and shows the main window.
 */
#include "frmGeologo.h"

#include "Auxiliares.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Teclado.h"
#include "Grid.h"
#include "JanelaPrincipal.h"
#include "Mensagens.h"
#include "Montagem.h"
#include "NumeroCampo.h"
#include "frmAfloramento.h"
#include "db/Borda.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
// Blank initials come back empty after trimming, and the entry texts and the prefix logic treat
// that as no initials.
QString iniciaisDe(const db::Statement &st, int col) { return st.text(col).trimmed(); }
} // namespace

frmGeologo::frmGeologo() : Form(QStringLiteral("frmGeologo"))
{
    setWindowTitle(kCaption);
    // No title-bar buttons asked: the two buttons are the ways out (the
    // window manager's close and Escape answer as "Cancela&r").
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *raiz = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(QStringLiteral("Responsável pela descrição do afloramento"), this);
    grupo->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    auto *lg = new QHBoxLayout(grupo);
    radioResponsavel[0] = new QRadioButton(QStringLiteral("Geólogo"), grupo);
    radioResponsavel[1] = new QRadioButton(QStringLiteral("Unidade regional"), grupo);
    for (int i = 0; i < 2; ++i) {
        radioResponsavel[i]->setObjectName(QStringLiteral("radioResponsavel_%1").arg(i));
        radioResponsavel[i]->setStyleSheet(QStringLiteral("font-weight: normal;"));
        lg->addWidget(radioResponsavel[i]);
    }
    // The first option is checked before the handlers below are connected, so this does not
    // trigger a list read.
    radioResponsavel[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        db::liga(radioResponsavel[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Only a button turning on counts, and only while m_carregando is not set. mostraCarga
            // and the option restore set it, so checking a button from code never reloads the
            // list.
            if (on && !m_carregando)
                opcaoClicada(i);
        });
    }
    lg->addStretch();
    raiz->addWidget(grupo);

    auto *campos = new QGridLayout;
    cbGeologo = new LookupCombo(QStringLiteral("cbGeologo"), LookupCombo::Digitavel, this);
    cbGeologo->setMinimumWidth(tw(6600));
    lblSigla = new QLabel(QStringLiteral("Sigla*"), this);
    lblSigla->setObjectName(QStringLiteral("lblSigla"));
    txtsigla = caixaTexto(this, QStringLiteral("txtsigla"), 2);
    txtsigla->setFixedWidth(tw(600));
    preparaCaixaFiltrada(txtsigla);
    // The sigla box takes only letters, in upper case, through eventFilter.
    txtsigla->installEventFilter(this);
    campos->addWidget(new QLabel(QStringLiteral("Responsável*"), this), 0, 0);
    campos->addWidget(lblSigla, 0, 1);
    campos->addWidget(cbGeologo, 1, 0);
    campos->addWidget(txtsigla, 1, 1);
    raiz->addLayout(campos);
    // The sigla box starts hidden; selecaoMudou and MOSTRA_REGISTRO show it for a responsible
    // without initials.
    mostraSigla(false);
    db::liga(cbGeologo, &QComboBox::currentIndexChanged, this, &frmGeologo::selecaoMudou);

    auto *barra = new QHBoxLayout;
    cmdOK = botaoBarra(this, QStringLiteral("cmdOK"), QStringLiteral("&Confirmar"), QStringLiteral("Confirmar"));
    cmdCancel = botaoBarra(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancela&r"), QStringLiteral("Cancelar"));
    barra->addStretch();
    barra->addWidget(cmdOK);
    barra->addWidget(cmdCancel);
    raiz->addLayout(barra);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    db::liga(cmdOK, &QPushButton::clicked, this, &frmGeologo::cmdOK_Click);
    db::liga(cmdCancel, &QPushButton::clicked, this, &frmGeologo::cmdCancel_Click);
}

void frmGeologo::mostraSigla(bool mostra)
{
    txtsigla->setVisible(mostra);
    lblSigla->setVisible(mostra);
}

namespace {
// The load's list: everyone, or the regional units only.
QString sqlDaCarga(bool soUnidades)
{
    // Every person is joined to their regional office. Without the filter this list also holds the
    // regional units, unlike the geologist option's list in opcaoClicada, which leaves them out.
    QString sql = QStringLiteral("SELECT a.COD_GEOLOGO, a.NOME, a.INICIAIS_AMOSTRA, a.LOCAL, a.OBS, b.SUREG"
                                 " FROM BB_GEOLOGO a, BB_SUREG b WHERE a.LOCAL = b.COD");
    if (soUnidades)
        sql += QStringLiteral(" AND a.INICIAIS_AMOSTRA IN ") + NumeroCampo::unidadesSql();
    return sql + QStringLiteral(" ORDER BY a.NOME COLLATE PTBR");
}

QString entradaDaCarga(const db::Statement &st)
{
    QString lugar = st.text(5);
    const QString obs = st.text(4);
    const int traco = obs.indexOf(QLatin1Char('-'));
    // When the person's LOCAL is 0 and OBS has a dash after its first character, the place shown
    // is the text before the dash: OBS 'Sede - norte' shows 'Sede' instead of the office name.
    if (st.int64(3) == 0 && traco >= 1)
        lugar = obs.left(traco).trimmed();
    const QString ini = iniciaisDe(st, 2);
    // Initials appear in parentheses, and selecaoMudou and cmdOK_Click look for that '(' to tell a
    // person with initials from one without.
    if (ini.isEmpty())
        return st.text(1) + QStringLiteral("  -  ") + lugar;
    return st.text(1) + QStringLiteral(" (") + ini + QStringLiteral(")  -  ") + lugar;
}

// A failure of a read, kept to be told once the read is over.
template <class F> std::exception_ptr tenta(F &&f)
{
    // Only std::exception failures are caught; a null result means the read went through.
    try {
        f();
    } catch (const std::exception &) {
        return std::current_exception();
    }
    return nullptr;
}

void conta(const std::exception_ptr &erro, const QString &frase)
{
    try {
        // Rethrowing turns the stored pointer back into the exception the support message needs,
        // so this must only be given a captured failure.
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, frase);
    }
}
} // namespace

frmGeologo::Carga frmGeologo::leCarga(qint64 afloramento)
{
    Carga c;
    // For a stored outcrop, a responsible whose initials belong to a regional unit makes the load
    // list only units.
    if (afloramento > 0)
        c.erroIniciais = tenta([&] {
            const auto ini = cnPrincipal.scalar(
                QStringLiteral("SELECT g.INICIAIS_AMOSTRA FROM BV_CADASTRO_LOCALIZACAO a, BB_GEOLOGO g"
                               " WHERE a.COD_AFLORAMENTO_TEMP = ?1 AND g.COD_GEOLOGO = a.COD_GEOLOGO"),
                {afloramento});
            c.soUnidades = ini && NumeroCampo::ehUnidade(ini->toString());
        });
    c.erroLista = tenta([&] { c.lista = LookupCombo::le(cnPrincipal, sqlDaCarga(c.soUnidades), false, {}, entradaDaCarga); });
    if (afloramento <= 0)
        return c;
    c.erroLinha = tenta([&] {
        db::Statement st = cnPrincipal.query(
            QStringLiteral("SELECT * FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"), {afloramento});
        // With no row, linha stays empty and MOSTRA_REGISTRO then shows nothing.
        if (st.next())
            c.linha.le(st);
    });
    const db::Value cod = c.linha.valor(QStringLiteral("COD_GEOLOGO"));
    // The stored responsible's initials are read only when the row was read and names a
    // responsible. A code with no geologist row gives nullopt.
    if (!c.erroLinha && !cod.isNull())
        c.erroGravado = tenta([&] {
            const auto ini = cnPrincipal.scalar(
                QStringLiteral("SELECT INICIAIS_AMOSTRA FROM BB_GEOLOGO WHERE COD_GEOLOGO = ?1"), {cod});
            c.iniciaisDoGravado = ini ? std::optional<QString>(ini->toString()) : std::nullopt;
        });
    return c;
}

void frmGeologo::Form_Load()
{
    Ampulheta ampulheta;
    cancelado = false;
    m_codigoGravado.reset();
    // Read whole, then shown: given up, the dialog is left as it was and
    // its load not read (the outcrop window goes, as at "Cancela&r").
    const qint64 afloramento = pk;
    leEMostra([afloramento] { return leCarga(afloramento); }, [this](const Carga &c) { mostraCarga(c); });
}

void frmGeologo::mostraCarga(const Carga &c)
{
    // Without this flag, setting the option button below would fire the option handler and start
    // another list read.
    m_carregando = true;
    if (pk > 0) {
        if (c.erroIniciais)
            conta(c.erroIniciais, frase::cargaDados);
        radioResponsavel[c.soUnidades ? 1 : 0]->setChecked(true);
    }
    LimpaCampos(this);
    // A failed list leaves the combo empty instead of holding a previous load's people.
    cbGeologo->aplica(c.erroLista ? LookupCombo::Entradas{} : c.lista);
    if (c.erroLista)
        MsgErro(QStringLiteral("Ocorreu um erro no preenchimento dos combos da tela ") + windowTitle());
    m_carregando = false;
    if (pk > 0) {
        rsT = c.linha;
        if (c.erroLinha)
            conta(c.erroLinha, frase::cargaDados);
        MOSTRA_REGISTRO(c);
    } else {
        acao = 1;
    }
    // The geologist types the responsible's name at once (type-ahead).
    cbGeologo->setFocus();
}

void frmGeologo::opcaoClicada(int opcao)
{
    const bool unidades = opcao == 1;
    // People without initials are listed too, as in the list of the load.
    const QString sql = QStringLiteral("SELECT a.COD_GEOLOGO, a.NOME, a.INICIAIS_AMOSTRA, b.SUREG"
                                       " FROM BB_GEOLOGO a, BB_SUREG b WHERE a.LOCAL = b.COD"
                                       " AND coalesce(a.INICIAIS_AMOSTRA, '') %1 IN %2 ORDER BY a.NOME COLLATE PTBR")
                            .arg(unidades ? QString() : QStringLiteral("NOT"), NumeroCampo::unidadesSql());
    const auto texto = [unidades](const db::Statement &st) {
        const QString ini = iniciaisDe(st, 2);
        if (ini.isEmpty())
            return st.text(1) + QStringLiteral("  -  ") + st.text(3);
        if (unidades)
            return st.text(3) + QStringLiteral("  -  ") + st.text(1) + QStringLiteral(" (") + ini + QLatin1Char(')');
        return st.text(1) + QStringLiteral(" (") + ini + QStringLiteral(")  -  ") + st.text(3);
    };
    const AoFalhar avisa = avisaFalha(QStringLiteral("Ocorreu um erro no preenchimento dos combos da tela ") + windowTitle());
    leEMostra([&] { return LookupCombo::le(cnPrincipal, sql, false, {}, texto); },
              [this](const LookupCombo::Entradas &lida) { cbGeologo->aplica(lida); },
              [this, avisa](const std::exception &e) {
                  cbGeologo->aplica(LookupCombo::Entradas{}); // never the other option's people
                  avisa(e);
              },
              [this, unidades] {
                  // The option the list holds.
                  const QScopedValueRollback carregando(m_carregando, true);
                  // This checks the other option again, the one whose people the combo still
                  // lists, while the rollback holds m_carregando true so that no new read starts.
                  radioResponsavel[unidades ? 0 : 1]->setChecked(true);
              });
}

void frmGeologo::selecaoMudou(int indice)
{
    // -1 comes when the combo is cleared or reloaded, and nothing is checked then.
    if (indice < 0)
        return;
    // flagInserir skips the check for one change and is cleared right after, so the next selection
    // is checked again.
    if (!flagInserir) {
        // An entry with '(' carries initials, so no sigla is needed; an entry without one asks for
        // two letters typed in the box.
        if (cbGeologo->itemText(indice).contains(QLatin1Char('('))) {
            mostraSigla(false);
        } else {
            MsgCaixa(MsgIcone::Nenhum, kTituloPrograma, kMsgSigla);
            txtsigla->clear();
            mostraSigla(true);
            txtsigla->setFocus();
        }
    }
    flagInserir = false;
}

bool frmGeologo::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo != txtsigla)
        return Form::eventFilter(alvo, evento);
    QString texto;
    // Free keys and Backspace reach the box; any other non-text key is swallowed.
    switch (classificaTecla(evento, &texto)) {
    case TipoTecla::Livre:
        return false;
    case TipoTecla::Retrocesso:
        return false;
    case TipoTecla::Outra:
        return true;
    case TipoTecla::Texto:
        break;
    }
    const QChar c = texto.at(0);
    // Only ASCII letters are kept, added at the end in upper case. Typing 'a' gives 'A', and a
    // digit or an accented letter is dropped.
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
        acrescentaNoFim(txtsigla, c.toUpper());
    return true;
}

void frmGeologo::MOSTRA_REGISTRO(const Carga &c)
{
    if (rsT.eof())
        return;
    const db::Value cod = rsT.valor(QStringLiteral("COD_GEOLOGO"));
    if (cod.isNull())
        return;
    cbGeologo->setCurrentIndex(-1);
    cbGeologo->setEditText(QString());
    SelecionaCombo(cbGeologo, cod.toLongLong());
    // Kept so that cmdOK_Click can tell whether the responsible is still the stored one.
    m_codigoGravado = cod.toLongLong();
    if (c.erroGravado) {
        conta(c.erroGravado, frase::exibicaoTela + windowTitle());
        return;
    }
    // A stored responsible without initials gets the sigla box back, filled with the letters of
    // the stored field number. nullopt (no geologist found) leaves the box hidden.
    if (c.iniciaisDoGravado && c.iniciaisDoGravado->trimmed().isEmpty()) {
        txtsigla->setText(NumeroCampo::siglaDe(rsT.valor(QStringLiteral("AFLO_CAMPO")).toString()));
        mostraSigla(true);
    }
}

void frmGeologo::cmdOK_Click()
{
    const auto recusa = [](QWidget *w, const QString &msg) {
        MsgInformacao(msg);
        w->setFocus();
    };
    if (cbGeologo->currentIndex() < 0)
        return recusa(cbGeologo, QStringLiteral("O preenchimento do campo RESPONSÁVEL é obrigatório."));
    // The sigla counts only while its box is shown, that is, for a responsible without initials.
    const bool comSigla = !txtsigla->isHidden();
    const QString sigla = txtsigla->text();
    if (comSigla) {
        if (sigla.isEmpty())
            return recusa(txtsigla, QStringLiteral("O preenchimento do campo SIGLA é obrigatório. Entre com 2 letras"));
        if (sigla.size() < 2)
            return recusa(txtsigla, QStringLiteral("O campo SIGLA deve conter 2 letras"));
    }
    const qint64 codigo = cbGeologo->currentData().toLongLong();
    const QString entrada = cbGeologo->currentText();
    // The outcrop window that opened the dialog: its own prefix and flag
    // are where this confirmation starts from, never what another outcrop
    // confirmed earlier in the session.
    frmAfloramento *janela = Forms::loaded<frmAfloramento>();
    std::optional<frmAfloramento::Responsavel> proprio;
    // The outcrop window is treated as this dialog's own only for a stored outcrop with the same
    // key; a new outcrop starts with no responsible of its own.
    if (janela && pk > 0 && janela->pk == pk)
        proprio = janela->responsavel();
    // The prefix starts as the typed sigla, else this outcrop's own responsible's letters, else
    // empty; the initials read below replace it.
    QString prefixo = comSigla ? sigla.left(NumeroCampo::kSigla) : proprio ? proprio->sigla : QString();
    bool alteraPrefixo = proprio && proprio->alteraPrefixo;
    // Read, then shown: given up, the dialog stays as it was, open.
    struct Lido {
        QStringList iniciais;
        std::optional<QString> campo; // the stored number, when the responsible stays
    };
    const qint64 afloramento = pk;
    // mesmo: a stored outcrop whose responsible was not changed in this dialog.
    const bool mesmo = afloramento > 0 && codigo == m_codigoGravado;
    const auto le = [&] {
        Lido l;
        QString sql = QStringLiteral("SELECT INICIAIS_AMOSTRA FROM BB_GEOLOGO WHERE COD_GEOLOGO = ?1");
        db::Params params{codigo};
        const int abre = entrada.indexOf(QLatin1Char('('));
        // An entry showing initials must also match them, taking the letters after '(' up to the
        // sigla length, so a row is read only when code and shown initials agree.
        if (abre >= 0) {
            sql += QStringLiteral(" AND INICIAIS_AMOSTRA = ?2");
            params.push_back(entrada.mid(abre + 1, NumeroCampo::kSigla));
        }
        db::Statement st = cnPrincipal.query(sql, params);
        while (st.next())
            l.iniciais << st.text(0).trimmed().toUpper();
        if (mesmo) {
            const auto campo = cnPrincipal.scalar(
                QStringLiteral("SELECT AFLO_CAMPO FROM BV_CADASTRO_LOCALIZACAO WHERE COD_AFLORAMENTO_TEMP = ?1"),
                {afloramento});
            if (campo)
                l.campo = campo->toString();
        }
        return l;
    };
    const auto mostra = [&](const Lido &lido) {
        // A responsible without initials takes the typed ones.
        for (const QString &ini : std::as_const(lido.iniciais))
            prefixo = (ini.isEmpty() ? sigla : ini).left(NumeroCampo::kSigla);
        if (afloramento > 0) {
            // Compared with the responsible this dialog read for the outcrop.
            if (!mesmo)
                alteraPrefixo = true;
            else if (lido.campo && !lido.campo->isEmpty())
                alteraPrefixo = NumeroCampo::siglaDe(*lido.campo) != prefixo;
        } else {
            // A new outcrop's number box gets the prefix only when the responsible's row was
            // found.
            if (janela && !lido.iniciais.isEmpty())
                janela->txtCodBrelvo->setText(NumeroCampo::prefixo(prefixo));
            alteraPrefixo = false;
        }
        // The outcrop window saves with this responsible and prefix, its own.
        if (janela)
            janela->defineResponsavel({codigo, prefixo, alteraPrefixo});
        unload();
        // A new outcrop: the geologist goes on with the field number after the prefix.
        if (frmAfloramento *a = Forms::loaded<frmAfloramento>(); a && pk <= 0 && a->txtCodBrelvo->isEnabled()) {
            a->activateWindow();
            a->txtCodBrelvo->setFocus();
        }
    };
    // A failed read is reported with the execution phrase, the dialog stays open and nothing is
    // handed to the outcrop window.
    leEMostra(le, mostra, contaFalha(frase::execucao));
}

void frmGeologo::cmdCancel_Click()
{
    cancelado = true;
    unload();
    if (frmAfloramento *a = Forms::loaded<frmAfloramento>())
        a->unload(); // its unload rebuilds and shows the main window
    mostraPai(janelaPrincipal());
}

void frmGeologo::desisteDoAfloramento(bool noLimite)
{
    // Works like Cancela&r, except that the main list is not read again and the message that the
    // responsible could not be read is shown unless noLimite is set.
    cancelado = true;
    if (frmAfloramento *a = Forms::loaded<frmAfloramento>()) {
        // Nothing changed that the main list shows: not read again (the file
        // is still held; a second wait would follow the one given up).
        const SemRefazerPai semRefazer;
        a->unload();
    }
    mostraPai(janelaPrincipal());
    if (!noLimite)
        MsgInformacao(kMsgResponsavelNaoLido);
}

void frmGeologo::closeEvent(QCloseEvent *e)
{
    // The dialog asks for no title-bar box, but a window manager may draw
    // its close box anyway (or offer Alt+F4): it answers as "Cancela&r".
    if (carregada() && !descarregando()) {
        e->ignore();
        cmdCancel_Click();
        return;
    }
    Form::closeEvent(e);
}

void frmGeologo::reject()
{
    // Nothing is typed yet in the outcrop window the dialog stands over:
    // Escape is "Cancela&r", as in the login.
    if (carregada() && !descarregando())
        cmdCancel_Click();
}
