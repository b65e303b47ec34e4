"""What the end-to-end tests and the benchmarks share: processes, tmux, Xvfb, the X11 wire, images."""
