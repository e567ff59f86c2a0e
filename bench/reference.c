/* The same work as cpstab written in plain C, as the floor that cpstab's
 * whole-run cost is measured against: three fscanf reads, the arithmetic in
 * the same grouping, one console line and two one-number files. */
#include <math.h>
#include <stdio.h>

int main(void) {
  double LL, A, B, S, M, L, YFO, D, CG, DMAX;
  int T, N;
  FILE* f = fopen("dadoscp.txt", "r");
  if (!f) return 1;
  if (fscanf(f, "%lf%*[^\n]", &LL) != 1) return 1;
  if (fscanf(f, "%d%d%*[^\n]", &T, &N) != 2) return 1;
  if (fscanf(f, "%lf%lf%lf%lf%lf%lf%lf%lf%lf", &A, &B, &S, &M, &L, &YFO, &D,
             &CG, &DMAX) != 9)
    return 1;
  if (fclose(f) != 0) return 1;

  const double CNN = 2.0;
  const double XN = T == 1 ? 0.67 * LL : T == 2 ? 0.47 * LL : 0.5 * LL;
  const double SDR = S / D;
  const double LCR = (L + L) / (A + B);
  const double QF = sqrt((LCR * LCR) + 1);
  const double CNF = ((4 * (double)N) * (SDR * SDR)) / (QF + 1);
  const double XF = (YFO + ((M * (A + (B + B))) / (3 * (A + B)))) +
                    ((((A * A) + (A * B)) + (B * B)) / (6 * (A + B)));
  const double KFB = (2 * (S + D)) / ((S + S) + D);
  const double CNR = CNN + (KFB * CNF);
  const double XCP = ((XN * CNN) + ((XF * KFB) * CNF)) / CNR;
  const double SM = (XCP - CG) / D;

  if (printf("%.15g %.15g %.15g %.15g %.15g %.15g\n", CNF, XF, KFB, CNR, XCP,
             SM) < 0 ||
      fflush(stdout) != 0)
    return 1;
  f = fopen("resposta.txt", "w");
  if (!f || fprintf(f, "%.17g\n", XCP) < 0 || fclose(f) != 0) return 1;
  f = fopen("resposta1.txt", "w");
  if (!f || fprintf(f, "%.17g\n", SM) < 0 || fclose(f) != 0) return 1;
  return 0;
}
