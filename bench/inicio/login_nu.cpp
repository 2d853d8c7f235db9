// The login box and nothing else: the same widgets, layout, border and
// title as the program's login, in a bare Qt program. bench_inicio times
// how long it takes to be drawn beside the program's own start.

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog caixa;
    caixa.setWindowTitle(QStringLiteral("Login"));
    // CustomizeWindowHint drops the default title-bar buttons, so the box has only a title, a
    // system menu and a close button.
    caixa.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint | Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto *usuario = new QLabel(QStringLiteral("&Usuário:"), &caixa);
    auto *senha = new QLabel(QStringLiteral("&Senha:"), &caixa);
    auto *txtUsuario = new QLineEdit(&caixa);
    // The user field accepts at most 12 characters and the password field at most 15.
    txtUsuario->setMaxLength(12);
    auto *txtSenha = new QLineEdit(&caixa);
    txtSenha->setMaxLength(15);
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    usuario->setBuddy(txtUsuario);
    senha->setBuddy(txtSenha);
    auto *ok = new QPushButton(QStringLiteral("OK"), &caixa);
    ok->setDefault(true);
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), &caixa);
    cancelar->setAutoDefault(false);
    auto *campos = new QGridLayout;
    campos->addWidget(usuario, 0, 0);
    campos->addWidget(txtUsuario, 0, 1);
    campos->addWidget(senha, 1, 0);
    campos->addWidget(txtSenha, 1, 1);
    // The field column is at least 180 px wide.
    campos->setColumnMinimumWidth(1, 180);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto *tudo = new QVBoxLayout(&caixa);
    tudo->addLayout(campos);
    tudo->addSpacing(8);
    tudo->addLayout(botoes);
    // SetFixedSize fixes the box at its layout's size hint, so it cannot be resized.
    tudo->setSizeConstraint(QLayout::SetFixedSize);
    caixa.adjustSize();
    // Moves the box so that its centre lands on the centre of its screen's available area.
    caixa.move(caixa.screen()->availableGeometry().center() - caixa.rect().center());
    caixa.show();
    // Focus is set after show() so that the cursor starts in the user field.
    txtUsuario->setFocus();
    return app.exec();
}
