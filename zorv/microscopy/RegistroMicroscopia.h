#pragma once
// Registers the microscopy module's windows where other modules open them:
// the thin-section register's "&Descrição Microscopica" opens the microscopy
// hub of its thin section.

void registraJanelasMicroscopia();
