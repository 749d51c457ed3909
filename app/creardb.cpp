// Creates a database file from SQL scripts through the program's own data layer:
//   CrearBaseDemo <database file> <script>...
#include <iostream>
#include <string>
#include <vector>

#include "common/ado/ado.h"
#include "common/error.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "Uso: CrearBaseDemo <archivo.db> <script.sql>...\n";
    return 2;
  }
  std::vector<std::string> scripts(argv + 2, argv + argc);
  try {
    kes::ado::CrearBaseDesdeScripts(argv[1], scripts);
  } catch (const kes::Error& e) {
    std::cerr << e.Description << "\n";
    return 1;
  }
  return 0;
}
