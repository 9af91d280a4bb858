#include "windows/splash.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "windows/qt_form.h"

namespace {

constexpr int kSplashWidth = 247;
constexpr int kSplashHeight = 61;

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

void JpegSilence(j_common_ptr, int) {}

}  // namespace

QImage TfmSplash::DecodeJpeg(const QByteArray& jpeg) {
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegErrorExit;
  error.manager.emit_message = JpegSilence;
  QImage image;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return {};
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

TfmSplash::TfmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmSplash"));
  kanaru::InitWindowResources();
  setFixedSize(kSplashWidth, kSplashHeight);
  // A splash window still on screen (no window was ever activated) does not keep the program alive
  // once the main window is closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  imSplash_ = new QLabel(this);
  imSplash_->setObjectName(QStringLiteral("imSplash"));
  imSplash_->setGeometry(0, 0, kSplashWidth, kSplashHeight);
  imSplash_->setScaledContents(true);
  QFile picture(QStringLiteral(":/kanaru/splash.jpg"));
  if (picture.open(QIODevice::ReadOnly)) imSplash_->setPixmap(QPixmap::fromImage(DecodeJpeg(picture.readAll())));
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
  qApp->installEventFilter(this);
}

bool TfmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isWindow() && widget != this) FormDeactivate();
  }
  return false;
}

void TfmSplash::FormDeactivate() {
  qApp->removeEventFilter(this);
  deleteLater();
}
