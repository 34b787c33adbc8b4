#include "device/mythread.h"

MyThread::MyThread(QObject *parent, USBTALIX *dev) : QThread(parent), device(dev) {}
MyThread::~MyThread() = default;
void MyThread::run() {}
void MyThread::terminateForGood() { wait(3000); }
void MyThread::terminate() { wait(3000); }
void MyThread::stop_work() {}
void MyThread::start_work() {}
