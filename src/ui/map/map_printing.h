// Printing the World Map: the printer dialog and the page.
#pragma once

namespace zentavo {

class FrmMap;
class Program;

// F12: asks for a printer and prints the present view on it, fitted to the page.
void AskAndPrintMap(FrmMap& window, Program& program);

} // namespace zentavo
