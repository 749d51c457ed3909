#pragma once
// The texts a widget draws as it paints itself: it is rendered through a paint engine that
// records every text item (its string and where its baseline starts, in the widget's
// coordinates) and draws nothing.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QString>
#include <QTextItem>
#include <QWidget>

#include <vector>

namespace kes::test {

struct TextoDibujado {
  QString texto;
  QPointF donde;
};

namespace detail {

class MotorGrabador : public QPaintEngine {
 public:
  MotorGrabador() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& estado) override {
    if (estado.state() & QPaintEngine::DirtyTransform) transformacion_ = estado.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& p, const QTextItem& ti) override {
    textos.push_back({ti.text(), transformacion_.map(p)});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<TextoDibujado> textos;

 private:
  QTransform transformacion_;
};

class LienzoGrabador : public QPaintDevice {
 public:
  explicit LienzoGrabador(QSize tamanio) : tamanio_(tamanio) {}
  QPaintEngine* paintEngine() const override { return &motor; }
  mutable MotorGrabador motor;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return tamanio_.width() * kEscala;
      case PdmHeight: return tamanio_.height() * kEscala;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return QPaintDevice::metric(m);
    }
  }

 public:
  // Rendering at a scale draws the widget straight on the device, not through a picture.
  static constexpr int kEscala = 2;

 private:
  QSize tamanio_;
};

}  // namespace detail

inline std::vector<TextoDibujado> TextosDibujados(QWidget& w) {
  detail::LienzoGrabador lienzo(w.size());
  {
    QPainter p(&lienzo);
    p.scale(detail::LienzoGrabador::kEscala, detail::LienzoGrabador::kEscala);
    w.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  std::vector<TextoDibujado> v = lienzo.motor.textos;
  for (auto& t : v) t.donde /= detail::LienzoGrabador::kEscala;
  return v;
}

// The texts whose baseline starts inside the rectangle, joined in drawing order.
inline QString TextoEn(const std::vector<TextoDibujado>& textos, const QRect& r) {
  QString s;
  for (const auto& t : textos)
    if (QRectF(r).contains(t.donde)) s += t.texto;
  return s;
}

}  // namespace kes::test
