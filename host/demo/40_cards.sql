-- Five cards. The password of 8003 is 888888 and that of the others 123456.
--
--   8001  张伟    amount card with money, points and a few washes
--   8002  李娜    count card in use
--   8003  周晓燕  amount card without counts; it was 7003 until it was lost
--   8004  王强    count card whose recharge is not yet paid
--   8005  孙立军  void, and run out
--
-- Only the events are written out. The totals are derived from them at the end, so that they agree.

insert into hykb (hykb_kh, hykflb_bm, klx, hykb_zt, customer_id, kykb_fkrq, hykb_xsy, bz, hykb_mm)
values
    ('8001', '金卡', 1, 1, 'KH0001', dateadd(day, -120, getdate()), '刘洋', '老客户，周末到店',
     '$argon2id$v=19$m=65536,t=2,p=1$Kwts7EMdJZ/+bXYlw4UJmQ$lb0q7HGQuT7v65QsTbwHKwoHFs36losdZtffvtaoXuM'),
    ('8002', '洗车卡', 0, 1, 'KH0002', dateadd(day, -75, getdate()), '陈静', '',
     '$argon2id$v=19$m=65536,t=2,p=1$gMdwbbhozlp/OMqiXCvkiQ$VyMl+zb7fOnUUYQ8j/r9oG7aCBLhT3zdbWIfxzwcW2Q'),
    ('8003', '钻石卡', 1, 1, 'KH0006', dateadd(day, -200, getdate()), '刘洋', '原卡7003遗失',
     '$argon2id$v=19$m=65536,t=2,p=1$VTWDGPeiQvn28dGqoWp8BA$xwdYGmiFho57Q8VtD8EJUXYzri/KNMJwKYmWoM3w3SE'),
    ('8004', '保养卡', 0, 1, 'KH0003', dateadd(day, -5, getdate()), '陈静', '',
     '$argon2id$v=19$m=65536,t=2,p=1$y1oV6sJHLhwLHlEPQbqicg$4J79Kn+Tg2YD6jY8HejSqXcsEGCgTXebNmfypV6gPoA'),
    ('8005', '开业纪念卡', 1, 0, 'KH0005', dateadd(day, -400, getdate()), '刘洋', '到期未续',
     '$argon2id$v=19$m=65536,t=2,p=1$Mu0TbSNwG7k/mQjvLITLfQ$6jwWJGn/j834Alu+g5JWPi0XKJH1/WeGPLSrLDKoZQw');

update hykb set
    hykb_czy = '01', hykb_czyxm = '王芳', hykb_ksrq = kykb_fkrq, hykb_date = kykb_fkrq,
    zjbyrp = dateadd(day, -40, getdate()), byzq = 180, xcbyrq = dateadd(day, 140, getdate()),
    kykb_zk = (select hyk_zk from hykflb where hykflb_mc = hykb.hykflb_bm),
    hykb_jsrq = dateadd(day, (select hykflb_yxq from hykflb where hykflb_mc = hykb.hykflb_bm),
                        cast(kykb_fkrq as date));

update hykb set
    cp = (select c.mc from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    cx = (select c.cx from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    cz = (select c.cz from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    dz = (select c.address from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    phone = (select c.mobile from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    telphone = (select c.phone from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    fdjh = (select c.fdjhm from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    cjhm = (select c.cjhm from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    card_id = (select c.card_id from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id),
    birthday = (select c.birthday from BA_qxqp_repair_repaircustomer_info c where c.customer_id = hykb.customer_id);

insert into hykhkjl (hk_date, newkh, oldkh, oldjf, oldje, czr, bz)
values (dateadd(day, -60, getdate()), '8003', '7003', 100, 3740.00, '王芳', ' 会员换卡');

-- Money

insert into hykczjlb (hykb_kh, cz_id, cz_date, czje, yhje, ysje, bcje, bcye, rzfs, czy, ywy, bz)
values
    ('8005', '8005', dateadd(day, -400, getdate()), 500, 0, 500, 500, 0, '现金', '王芳', '刘洋', '会员卡充值'),
    ('8003', '8003', dateadd(day, -200, getdate()), 5000, 300, 4700, 4700, 0, '银行卡', '王芳', '刘洋', '会员卡充值'),
    ('8001', '8001', dateadd(day, -120, getdate()), 2000, 100, 1900, 1900, 0, '微信', '王芳', '刘洋', '会员卡充值'),
    ('8001', '8001', dateadd(day, -30, getdate()), 1000, 0, 1000, 1000, 0, '支付宝', '王芳', '陈静', '会员卡充值');

insert into hykxfjlb (hykb_kh, xf_date, xfje, xf_code, czr, djlb)
values
    ('8005', dateadd(day, -310, getdate()), 500.00, 'WX0000012', '王芳', '会员卡消费单'),
    ('8003', dateadd(day, -150, getdate()), 1260.00, 'WX0000047', '王芳', '会员卡消费单'),
    ('8001', dateadd(day, -96, getdate()), 680.00, 'WX0000063', '王芳', '会员卡消费单'),
    ('8001', dateadd(day, -40, getdate()), 759.50, 'WX0000088', '刘洋', '会员卡消费单');

insert into KWT_qxqp_repair_jiesuan_main
    (yw_date, kh, khcode, cp, yw_code, zt, ysje, by_3, bcfse, bcsk, bcye, by_1, by_2, rzfangshi, bz)
select r.cz_date, c.cz, c.customer_id, c.cp, r.hykb_kh, 'hykcz', r.czje, r.yhje, r.ysje, r.bcje, r.bcye,
       '付讫', '会员卡充值', r.rzfs, '会员卡:' + r.hykb_kh + '充金额'
from hykczjlb r inner join hykb c on c.hykb_kh = r.hykb_kh;

update KWT_qxqp_CW_YS_list set bcfse = bcfse + 2900, bcsk = bcsk + 2900 where cp = '京A12345';

insert into KWT_qxqp_CW_YS_list (cp, cz, zjys, bcfse, bcsk, cz_date, czr)
select c.cp, c.cz, r.czje, r.ysje, r.bcje, r.cz_date, r.czy
from hykczjlb r inner join hykb c on c.hykb_kh = r.hykb_kh
where r.hykb_kh <> '8001';

-- Points

insert into HYKXFJFJLB
    (HYKB_KH, HYKXFJFJLB_DATE, HYKXFJFJLB_BM, HYKXFJFJLB_JFXM, HYKXFJFJLB_JF, HYKXFJFJLB_JE, HYKXFJFJLB_DH)
values
    ('8003', dateadd(day, -200, getdate()), 'J01', '开卡赠送', 100, null, null),
    ('8001', dateadd(day, -120, getdate()), 'J01', '开卡赠送', 100, null, null),
    ('8001', dateadd(day, -96, getdate()), 'J02', '保养消费', 50, 680.00, 'WX0000063'),
    ('8001', dateadd(day, -75, getdate()), 'J03', '推荐新客户', 200, null, null),
    ('8002', dateadd(day, -75, getdate()), 'J01', '开卡赠送', 100, null, null);

insert into HYKJPDHJLB (HYKB_KH, HYKJPDHJLB_RQ, HYKJPDHJLB_JPXM, HYKJPDHJLB_DHJF)
values ('8001', dateadd(day, -40, getdate()), '车载香薰', 120);

-- Counts: three cards bought their type's package on the day of issue. The document numbers carry a fixed early
-- date, so that today's follow them.

insert into kwt_mrqp_hykcz_main (yw_code, hykb_kh, hyklx, cz_date, cp, cz, ywy, lrr, bz, zt, customer_id)
select 'CZ20010101000' + right(hykb_kh, 1), hykb_kh, hykflb_bm, kykb_fkrq, cp, cz, hykb_xsy, '01', '开卡套餐', 1,
       customer_id
from hykb where hykb_kh in ('8001', '8002', '8004');

insert into kwt_mrqp_hykcz_detail (yw_code, hykb_kh, cz_date, xmbh, xmmc, kycs, dj, ssje, lrr, bz)
select d.yw_code, d.hykb_kh, d.cz_date, s.xmbh, s.xmmc, p.kycs, p.dj, p.kycs * p.dj, d.lrr, '会员卡初始充次'
from kwt_mrqp_hykcz_main d
inner join kwt_mrqp_mrdy_info p on p.hylx = d.hyklx
inner join kwt_mrqp_xiangmu_info s on s.xmmc = p.fwxm
order by d.yw_code, s.xmbh;

update kwt_mrqp_hykcz_main
set zje = (select sum(l.ssje) from kwt_mrqp_hykcz_detail l where l.yw_code = kwt_mrqp_hykcz_main.yw_code);

insert into hykckczmx (hykb_kh, cz_id, cz_date, zje, ywy, bz)
select hykb_kh, yw_code, cz_date, zje, lrr, bz from kwt_mrqp_hykcz_main;

insert into KWT_qxqp_repair_jiesuan_main (yw_date, kh, khcode, cp, yw_code, zt, qc, bcfse, ysje, by_1, rzfangshi)
select cz_date, cz, customer_id, cp, yw_code, '会员卡次卡充值 ', zje, zje, zje, '挂账', '现金' from kwt_mrqp_hykcz_main;

update KWT_qxqp_repair_jiesuan_main set bcsk = ysje, by_1 = '已付清'
where yw_code in ('CZ200101010001', 'CZ200101010002');

insert into hykxfmx (hykb_kh, cz_id, cz_date, xmbh, xmmc, czy)
values
    ('8001', 'MR0000204', dateadd(day, -96, getdate()), 'X01', '洗车', '王芳'),
    ('8002', 'MR0000231', dateadd(day, -68, getdate()), 'X01', '洗车', '王芳'),
    ('8002', 'MR0000231', dateadd(day, -68, getdate()), 'X03', '吸尘', '王芳'),
    ('8002', 'MR0000257', dateadd(day, -47, getdate()), 'X01', '洗车', '陈静'),
    ('8001', 'MR0000266', dateadd(day, -40, getdate()), 'X01', '洗车', '刘洋'),
    ('8002', 'MR0000290', dateadd(day, -21, getdate()), 'X01', '洗车', '王芳'),
    ('8002', 'MR0000290', dateadd(day, -21, getdate()), 'X02', '打蜡', '王芳'),
    ('8001', 'MR0000312', dateadd(day, -9, getdate()), 'X01', '洗车', '王芳');

-- Totals

insert into hykxmmx (hykb_kh, cz_id, cz_date, xmbh, xmmc, kycs, yycs, czy)
select l.hykb_kh, l.yw_code, l.cz_date, l.xmbh, l.xmmc, l.kycs,
       (select count(*) from hykxfmx u where u.hykb_kh = l.hykb_kh and u.xmbh = l.xmbh), l.lrr
from kwt_mrqp_hykcz_detail l order by l.id;

update hykxmmx set sycs = kycs - yycs;

insert into hykxmhz (hykb_kh, xmbh, xmmc, kycs, yycs, sycs)
select hykb_kh, xmbh, xmmc, kycs, yycs, sycs from hykxmmx order by id;

update hykb set
    czje = isnull((select sum(r.czje) from hykczjlb r where r.hykb_kh = hykb.hykb_kh), 0),
    xfje = isnull((select sum(p.xfje) from hykxfjlb p where p.hykb_kh = hykb.hykb_kh), 0);

update hykb set kyye = czje - xfje;

insert into hykjfb (hykb_kh, hykjfb_bm, hykjfb_zjf, hykjfb_yyjf)
select c.hykb_kh, '00001',
       isnull((select sum(HYKXFJFJLB_JF) from HYKXFJFJLB e where e.HYKB_KH = c.hykb_kh), 0),
       isnull((select sum(HYKJPDHJLB_DHJF) from HYKJPDHJLB g where g.HYKB_KH = c.hykb_kh), 0)
from hykb c;

update hykjfb set hykjfb_kyjf = hykjfb_zjf - hykjfb_yyjf, hykjfb_syjf = hykjfb_zjf - hykjfb_yyjf;
