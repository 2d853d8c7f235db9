#include "frmLogin.h"

#include "ComandoDeEscrita.h"
#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Teclado.h"
#include "Mensagens.h"
#include "Senha.h"
#include "ServicoTabelas.h"
#include "SessaoUsuario.h"
#include "frmMain.h"
#include "db/Borda.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

frmLogin::frmLogin() : Form(QStringLiteral("frmLogin"))
{
    setWindowTitle(kCaption);
    // Fixed dialog border: no minimise or maximise box, no resizing.
    setBorda(Borda::Dialogo);

    lblLabels[0] = new QLabel(QStringLiteral("&Usuário:"), this);
    lblLabels[0]->setObjectName(QStringLiteral("lblLabels0"));
    lblLabels[1] = new QLabel(QStringLiteral("&Senha:"), this);
    lblLabels[1]->setObjectName(QStringLiteral("lblLabels1"));

    txtUserName = new QLineEdit(this);
    txtUserName->setObjectName(QStringLiteral("txtUserName"));
    txtUserName->setMaxLength(12);
    txtUserName->setAttribute(Qt::WA_InputMethodEnabled, false);
    preparaCaixaFiltrada(txtUserName);
    txtUserName->installEventFilter(this);

    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(15);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"

    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto *campos = new QGridLayout;
    campos->addWidget(lblLabels[0], 0, 0);
    campos->addWidget(txtUserName, 0, 1);
    campos->addWidget(lblLabels[1], 1, 0);
    campos->addWidget(txtPassword, 1, 1);
    campos->setColumnMinimumWidth(1, 180);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdCancel);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    tudo->addSpacing(8);
    tudo->addLayout(botoes);
    tudo->setSizeConstraint(QLayout::SetFixedSize);

    db::liga(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    db::liga(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
}

void frmLogin::Form_Load()
{
    AtualizaTabelasLogin();
}

void frmLogin::showEvent(QShowEvent *e)
{
    Form::showEvent(e);
    centraNaTela();
}

bool frmLogin::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj != txtUserName)
        return Form::eventFilter(obj, ev);
    QString texto;
    switch (classificaTecla(ev, &texto)) {
    case TipoTecla::Livre:
    case TipoTecla::Retrocesso:
        return false;
    case TipoTecla::Outra:
        return true;
    case TipoTecla::Texto:
        // Letters and digits only, upper case, always at the end.
        for (const QChar c : texto) {
            if (c.unicode() < 128 && c.isLetterOrNumber())
                acrescentaNoFim(txtUserName, QString(c.toUpper()));
        }
        return true;
    }
    return false;
}

void frmLogin::reject()
{
    cmdCancel_Click(); // Escape is "Cancelar"
}

void frmLogin::cmdCancel_Click()
{
    Forms::encerraPrograma();
}

void frmLogin::cmdOK_Click()
{
    const QString nome = txtUserName->text().trimmed();
    if (nome.isEmpty()) {
        MsgInformacao(kMsgUsuario);
        txtUserName->setFocus();
        return;
    }
    const QString digitada = txtPassword->text();
    if (digitada.trimmed().isEmpty()) {
        MsgInformacao(kMsgSenha);
        txtPassword->setFocus();
        return;
    }

    // Stored names are upper case and passwords lower case: the name must be
    // equal as typed, the password is checked in lower case. A password with
    // blanks around it never matches.
    const QString senha = digitada.toLower();
    // The user's row read in a part: given up, the dialog stays as it was.
    struct Conferido {
        bool aceito = false;
        bool semBase = false;
        QString usuario, base;
        qint64 linhaEmClaro = 0;
    };
    const auto le = [&] {
        Conferido c;
        auto st = cnPrincipal.query(
            QStringLiteral("SELECT usuario, senha, cod_base, rowid FROM BV_USUARIOS WHERE usuario = ?1 COLLATE NOCASE "
                           "ORDER BY rowid"),
            {nome});
        while (st.next()) {
            if (st.text(0) != nome || senha != senha.trimmed() || !confereSenhaArmazenada(senha, st.text(1)))
                continue;
            c.aceito = true;
            c.usuario = st.text(0);
            c.semBase = st.isNull(2) || st.text(2).trimmed().isEmpty();
            if (!c.semBase)
                c.base = QString::number(st.int64(2));
            // A row the refresh has not hashed yet (an older database, a
            // service too slow at this start): hashed now.
            if (senhaEmClaro(st.text(1)))
                c.linhaEmClaro = st.int64(3);
            break;
        }
        return c;
    };
    const std::optional<Conferido> lido = leOuDesiste(le, contaFalha(kFraseSelecao), std::nullopt);
    if (!lido)
        return;
    const Conferido &c = *lido;
    if (c.linhaEmClaro > 0) {
        try {
            // Not worth a wait: while another user's write holds the file
            // the password stays as it was until the next login or refresh,
            // and the login goes on.
            if (!escreveSeLivre([&] { protegeSenhaUsuario(cnPrincipal, c.linhaEmClaro, senha); }))
                qWarning("login: senha não protegida: banco de dados em uso");
        } catch (const std::exception &e) {
            qWarning("login: senha não protegida: %s", e.what());
        }
    }

    if (!c.aceito) {
        MsgInformacao(kMsgIncorreto);
        txtUserName->setFocus();
        return;
    }
    if (c.semBase) {
        // The outcrop list, the outcrop save and the export all need a base sheet.
        MsgInformacao(kMsgSemBase);
        txtUserName->setFocus();
        return;
    }

    strUsuario = c.usuario;
    strBaseUsuario = c.base;
    try {
        Forms::get<frmMain>().mostra();
    } catch (const std::exception &e) {
        MsgErroSuporte(e, QStringLiteral("Ocorreu um erro na exibição da tela ") + frmMain::kCaption);
        return;
    }
    unload();
}
