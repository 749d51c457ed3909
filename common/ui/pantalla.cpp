#include "common/ui/pantalla.h"

#include <dlfcn.h>

namespace kes::ui {
namespace {

// The three calls of the X client library (libxcb, which Qt's X platform loads as well).
using FnConectar = void* (*)(const char*, int*);
using FnFallo = int (*)(void*);
using FnDesconectar = void (*)(void*);

}  // namespace

bool PantallaXResponde(const std::string& display) {
  void* lib = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return true;
  auto conectar = reinterpret_cast<FnConectar>(::dlsym(lib, "xcb_connect"));
  auto fallo = reinterpret_cast<FnFallo>(::dlsym(lib, "xcb_connection_has_error"));
  auto desconectar = reinterpret_cast<FnDesconectar>(::dlsym(lib, "xcb_disconnect"));
  bool responde = true;
  if (conectar && fallo && desconectar) {
    void* c = conectar(display.c_str(), nullptr);
    responde = c && fallo(c) == 0;
    if (c) desconectar(c);
  }
  ::dlclose(lib);
  return responde;
}

}  // namespace kes::ui
