#ifndef DISPLACEMENT_H
#define DISPLACEMENT_H

// Displacement of the reflected spot, in cm, for the distances d, R and H in
// metres, the speed of light v in units of 10^8 m/s and the mirror's
// frequency f in Hz.
double displacement(double d, double R, double H, double v, int f);

#endif // DISPLACEMENT_H
